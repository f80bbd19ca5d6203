/*
 * Decides, when the hero touches this enemy, whether the enemy dies or the hero is hurt. Collision
 * and trigger contacts share one path through touched, which either schedules DestroyEnemy or
 * passes the damage on.
 */
#include "level/SheildHurtEnemy.h"

#include "platform/core/Engine.h"
#include "level/DamageRules.h"
#include "level/LevelManager.h"

void SheildHurtEnemy::onStart() { theLevelManager = engine().findFirst<LevelManager>(); }

// DestroyEnemy only deactivates the object, so an enemy that is activated again must be able to
// die again.
void SheildHurtEnemy::onEnable() { dying_ = false; }

void SheildHurtEnemy::touched() {
    // Already on its way out: one enemy, one death, and no more harm from it.
    if (dying_) return;
    bool K = damage::heroKicking(), S = damage::heroShielded(), D = deathSplosion != nullptr;
    // An enemy without a deathSplosion cannot be defeated by touch: even a shielded contact takes
    // the hurtHero branch. A kick counts only with playerAttack set.
    if ((S || (K && playerAttack)) && D) {
        dying_ = true;
        invoke("DestroyEnemy", deathSpeed);
    } else {
        damage::hurtHero(theLevelManager.get(), damageToGive);
    }
}

void SheildHurtEnemy::onContactBegin(const eng::Contact& c) {
    if (damage::isHero(c)) touched();
}

void SheildHurtEnemy::onTriggerEnter(const eng::Contact& c) {
    if (damage::isHero(c)) touched();
}

void SheildHurtEnemy::Jumped() {
    if (!damage::heroShielded()) damage::hurtHero(theLevelManager.get(), damageToGive);
}

void SheildHurtEnemy::DestroyEnemy() {
    node().setActive(false);
    if (!deathSplosion) return;
    engine().spawn(deathSplosion, node().position(), node().rotation());
}

namespace {
const eng::Registrar<SheildHurtEnemy> kRegister("SheildHurtEnemy", [](eng::TypeBuilder<SheildHurtEnemy>& t) {
    t.field("damageToGive", &SheildHurtEnemy::damageToGive);
    t.field("deathSplosion", &SheildHurtEnemy::deathSplosion);
    t.field("deathSpeed", &SheildHurtEnemy::deathSpeed);
    t.field("playerAttack", &SheildHurtEnemy::playerAttack);
    t.op("Jumped", &SheildHurtEnemy::Jumped);
    t.op("DestroyEnemy", &SheildHurtEnemy::DestroyEnemy);
});
}  // namespace
