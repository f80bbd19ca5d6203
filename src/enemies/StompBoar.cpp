/*
 * Removes a tagged boar on trigger contact, spawns the optional effect in its place and bounces
 * the hero.
 */
#include "enemies/StompBoar.h"

#include "platform/core/Engine.h"
#include "enemies/StompRules.h"
#include "platform/physics/Body.h"

void StompBoar::onStart() { playerRigidbody = stomp::heroBody(node()); }

eng::Body* StompBoar::heroBody() {
    if (!playerRigidbody) playerRigidbody = stomp::heroBody(node());
    return playerRigidbody.get();
}

void StompBoar::onTriggerEnter(const eng::Contact& c) {
    if (!c.other || !c.other->compareTag("EnemyBoar")) return;
    eng::Node& boar = *c.other;
    // Position and rotation are copied first, so the effect gets the pose the boar had at the
    // moment of the stomp.
    eng::Vec3 where = boar.position();
    eng::Quat turn = boar.rotation();
    boar.setActive(false);
    // The effect is the only optional part: without a template the boar still vanishes and the
    // hero still bounces.
    if (deathSplosion) engine().spawn(deathSplosion, where, turn);
    stomp::bounce(node(), heroBody(), bounceForce);
}

namespace {
const eng::Registrar<StompBoar> kRegister("StompBoar", [](eng::TypeBuilder<StompBoar>& t) {
    t.field("bounceForce", &StompBoar::bounceForce);
    t.field("deathSplosion", &StompBoar::deathSplosion);
});
}  // namespace
