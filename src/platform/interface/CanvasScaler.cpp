/*
 * Computes how many screen pixels one canvas unit covers, by a blend of the width and height
 * ratios or by the smaller of them. Canvas asks for it whenever it fits a root canvas.
 */
#include "platform/interface/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace eng {

namespace {
const Registrar<CanvasScaler> kRegister("CanvasScaler", [](TypeBuilder<CanvasScaler>& t) {
    t.field("referenceResolution", &CanvasScaler::referenceResolution);
    t.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.field("fitInside", &CanvasScaler::fitInside);
});
}  // namespace

float CanvasScaler::scaleFor(Vec2 screen, Vec2 reference, float match) {
    // Written as a negated test so that a NaN size also gives 1, keeping the divisions and
    // logarithms valid.
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
    float m = clamp01(match);
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms weighs doubling and halving equally. Screen 1600x600, reference 800x600,
    // match 0.5: the logs are 1 and 0, so the scale is 2^0.5, about 1.41; scaleInside would give
    // 1.
    return std::exp2(lerp(logWidth, logHeight, m));
}

float CanvasScaler::scaleInside(Vec2 screen, Vec2 reference) {
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void CanvasScaler::onCreate() {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) return;
    // Reported once here; scaleFor then keeps the canvas at scale 1 rather than failing.
    log::error("content error: object '" + node().path() +
               "': field 'CanvasScaler.referenceResolution': both sizes must be above 0; using scale 1");
}

float CanvasScaler::scaleFactor(Vec2 screen) const {
    return fitInside ? scaleInside(screen, referenceResolution) : scaleFor(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace eng
