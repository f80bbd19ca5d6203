/*
 * Steps the object toward the hero each frame, using only x and y of both positions. The hero is
 * looked up once, at creation.
 */
#include "level/Follow.h"

#include "platform/core/Engine.h"

using eng::Vec3;

void Follow::onCreate() { target = engine().findWithTag("Player"); }

void Follow::onFrame() {
    if (!target) return;  // no hero in this scene: nothing to chase
    // At speed 4, a 0.02 s frame allows 0.08 units.
    float step = speed * engine().time().deltaTime();
    node().setPosition(Vec3::moveTowards(Vec3(node().position().xy()), Vec3(target->position().xy()), step));
}

namespace {
const eng::Registrar<Follow> kRegister("Follow", [](eng::TypeBuilder<Follow>& t) {
    t.field("speed", &Follow::speed);
    t.field("target", &Follow::target);
});
}  // namespace
