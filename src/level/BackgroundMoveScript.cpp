#include "level/BackgroundMoveScript.h"

#include "platform/core/Engine.h"

#include <cmath>

void BackgroundMoveScript::onCreate() {
    startPos = node().position().xy();
    if (!(scrollOffset > 0)) {
        eng::log::error(node().path() + ": BackgroundMoveScript.scrollOffset must be above 0; the strip stays put");
        bad_ = true;
    }
}

void BackgroundMoveScript::onFrame() {
    if (bad_) return;
    // Game time in double: a float clock would make the strip stutter after a long session.
    double value = -(engine().time().time() * double(scrollSpeed));
    double loop = double(scrollOffset);
    newPos = float(value - std::floor(value / loop) * loop);
    if (newPos >= scrollOffset) newPos = 0;  // rounding at the loop's end
    node().setPosition({startPos.x + newPos, startPos.y, 0});
}

namespace {
const eng::Registrar<BackgroundMoveScript> kRegister("BackgroundMoveScript", [](eng::TypeBuilder<BackgroundMoveScript>& t) {
    t.field("scrollSpeed", &BackgroundMoveScript::scrollSpeed);
    t.field("scrollOffset", &BackgroundMoveScript::scrollOffset);
    t.field("startPos", &BackgroundMoveScript::startPos);
    t.field("newPos", &BackgroundMoveScript::newPos);
});
}  // namespace
