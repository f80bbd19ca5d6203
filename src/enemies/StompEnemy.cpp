/*
 * Handles stomps arriving either as trigger or as solid contacts. Both paths filter by tag, try
 * the villain first and then bounce the hero, at a speed chosen by whether a villain was found.
 * Only the trigger path also informs the damage components.
 */
#include "enemies/StompEnemy.h"

#include "platform/core/Engine.h"
#include "bosses/VillainController.h"
#include "enemies/StompRules.h"
#include "platform/physics/Body.h"

namespace {
constexpr const char* kEnemyTag = "Enemy";
}

void StompEnemy::onStart() { playerRigidbody = stomp::heroBody(node()); }

eng::Body* StompEnemy::heroBody() {
    if (!playerRigidbody) playerRigidbody = stomp::heroBody(node());
    return playerRigidbody.get();
}

bool StompEnemy::tellVillain(eng::Node& other) {
    auto* villain = other.get<VillainController>();
    if (!villain) return false;
    // Through its named operation: the villain's fight answers "jumped" when it has one.
    villain->call("jumped");
    return true;
}

void StompEnemy::onTriggerEnter(const eng::Contact& c) {
    if (!c.other || !c.other->compareTag(kEnemyTag)) return;
    eng::Node& other = *c.other;
    // Kept until the bounce, where it selects bossBounce over bounceForce.
    bool villain = tellVillain(other);
    // Runs for a villain too, so one that also carries a damage component is told both ways.
    stomp::tellEnemy(other, explosion);
    stomp::bounce(node(), heroBody(), villain ? bossBounce : bounceForce);
}

// A solid contact leaves an ordinary enemy unharmed: it only bounces the hero.
void StompEnemy::onContactBegin(const eng::Contact& c) {
    if (!c.other || !c.other->compareTag(kEnemyTag)) return;
    eng::log::info("collided");
    bool villain = tellVillain(*c.other);
    stomp::bounce(node(), heroBody(), villain ? bossBounce : bounceForce);
}

namespace {
const eng::Registrar<StompEnemy> kRegister("StompEnemy", [](eng::TypeBuilder<StompEnemy>& t) {
    t.field("bounceForce", &StompEnemy::bounceForce);
    t.field("bossBounce", &StompEnemy::bossBounce);
    t.field("explosion", &StompEnemy::explosion);
});
}  // namespace
