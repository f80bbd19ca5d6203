/*
 * Puts a mask on the Renderer's list while it is enabled and computes the world rectangle it
 * reveals.
 */
#include "platform/render/SpriteMask.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace {
const Registrar<SpriteMask> kRegister("SpriteMask", [](TypeBuilder<SpriteMask>& t) {
    t.field("size", &SpriteMask::size);
    t.field("offset", &SpriteMask::offset);
});
}  // namespace

Rect SpriteMask::worldRect() const {
    Vec2 h = size * 0.5f;
    Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
    // The inverted infinities let the first corner set both bounds. A 2 x 2 mask centred at (5, 0)
    // and turned 45 degrees gives x from about 3.59 to 6.41.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec2 c : corners) {
        Vec2 w = node().transformPoint(Vec3(c)).xy();
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteMask::onEnable() {
    if (Renderer* r = engine().service<Renderer>()) r->addMask(this);
}
void SpriteMask::onDisable() {
    // renderer_ is null for a mask that no Renderer holds, and then there is nothing to remove.
    if (renderer_) renderer_->removeMask(this);
}
SpriteMask::~SpriteMask() {
    if (renderer_) renderer_->removeMask(this);
}

}  // namespace eng
