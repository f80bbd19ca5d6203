/*
 * Turns a trigger contact with a tagged bird into a message to that bird and a bounce for the
 * hero, through the shared stomp helpers.
 */
#include "enemies/StompBird.h"

#include "platform/core/Engine.h"
#include "enemies/StompRules.h"
#include "platform/physics/Body.h"

void StompBird::onStart() { playerRigidbody = stomp::heroBody(node()); }

eng::Body* StompBird::heroBody() {
    if (!playerRigidbody) playerRigidbody = stomp::heroBody(node());
    return playerRigidbody.get();
}

void StompBird::onTriggerEnter(const eng::Contact& c) {
    if (!c.other || !c.other->compareTag("EnemyBird")) return;
    stomp::tellEnemy(*c.other, exp);
    // Does not depend on the bird's components, so the hero bounces even off one that carries
    // none.
    stomp::bounce(node(), heroBody(), bounceForce);
}

namespace {
const eng::Registrar<StompBird> kRegister("StompBird", [](eng::TypeBuilder<StompBird>& t) {
    t.field("bounceForce", &StompBird::bounceForce);
    t.field("exp", &StompBird::exp);
});
}  // namespace
