/*
 * Tests the screen once at start with MenuScaler::isNarrow and overwrites the parent canvas's
 * reference resolution if it is narrow.
 */
#include "presentation/MapScaler.h"

#include "platform/core/Engine.h"
#include "platform/interface/CanvasScaler.h"
#include "presentation/MenuScaler.h"

using namespace eng;

void MapScaler::onStart() {
    // This test comes before the canvas lookup, so a missing CanvasScaler is reported only on
    // narrow screens.
    if (!MenuScaler::isNarrow(engine(), defaultAspect)) return;
    CanvasScaler* canvas = node().getInParent<CanvasScaler>();
    if (!canvas) {
        log::error("MapScaler on '" + node().path() + "': no CanvasScaler among its parents; nothing is fitted");
        return;
    }
    canvas->referenceResolution = Vec2{1280, 720};
}

namespace {
const eng::Registrar<MapScaler> kRegister("MapScaler", [](eng::TypeBuilder<MapScaler>& t) {
    t.field("defaultAspect", &MapScaler::defaultAspect);
});
}  // namespace
