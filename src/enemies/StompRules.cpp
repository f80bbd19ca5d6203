/*
 * Holds the steps common to the stomp detectors: finding the hero's body, informing the enemy and
 * bouncing the hero.
 */
#include "enemies/StompRules.h"

#include "platform/core/Engine.h"
#include "level/FacingHurtPlayer.h"
#include "level/HurtPlayer.h"
#include "level/SheildHurtEnemy.h"
#include "platform/physics/Body.h"

namespace stomp {

eng::Body* heroBody(eng::Node& detector) {
    eng::Node* parent = detector.parent();
    return parent ? parent->get<eng::Body>() : nullptr;
}

void tellEnemy(eng::Node& enemy, bool exp) {
    // Three separate checks, not a choice: an enemy with two of these components is told through
    // both.
    if (auto* hurt = enemy.get<HurtPlayer>()) hurt->DestroyEnemy();
    if (auto* facing = enemy.get<FacingHurtPlayer>()) facing->jumped(exp);
    if (auto* shielded = enemy.get<SheildHurtEnemy>()) shielded->Jumped();
}

void bounce(eng::Node& detector, eng::Body* hero, float speed) {
    if (!hero || detector.name != kStompBoxName) return;
    // Set, not added, so the fall speed does not matter: (3, -7) with speed 8 becomes (3, 8).
    hero->setVelocity({hero->velocity().x, speed});
}

}  // namespace stomp
