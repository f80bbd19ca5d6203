/*
 * Plays an attack animation on request and settles what happens when the hero touches the pitcher.
 * Touches either hurt the hero or schedule DestroyEnemy, which deactivates the node and does not
 * delete it.
 */
#include "enemies/Pitcher.h"

#include "platform/core/Engine.h"
#include "level/DamageRules.h"
#include "level/LevelManager.h"
#include "platform/animation/Animator.h"

using namespace eng;

void Pitcher::onEnable() {
    theLevelManager = engine().findFirst<LevelManager>();
    m_Anim = get<Animator>();
}

void Pitcher::Attack() {
    if (Animator* a = m_Anim.get()) a->setTrigger("attack");
}

void Pitcher::onTriggerEnter(const Contact& c) {
    if (!damage::isHero(c)) return;
    log::info("trig");
    // The pitcher is destroyed only if the shield is up and a death effect is set; otherwise the
    // touch goes to hurtHero.
    if (damage::heroShielded() && deathSplosion) invoke("DestroyEnemy", 0);
    else damage::hurtHero(theLevelManager.get(), damageToGive);
}

void Pitcher::onContactBegin(const Contact& c) {
    if (damage::isHero(c) && deathSplosion) invoke("DestroyEnemy", 0);
}

void Pitcher::DestroyEnemy() {
    // A pitcher that deals no damage cannot be destroyed. The active test makes a second scheduled
    // call do nothing, so the effect appears once.
    if (damageToGive <= 0 || !node().activeSelf()) return;
    node().setActive(false);
    if (deathSplosion) engine().spawn(deathSplosion, node().position(), node().rotation());
}

namespace {
const eng::Registrar<Pitcher> kRegister("Pitcher", [](eng::TypeBuilder<Pitcher>& t) {
    t.field("attackInterval", &Pitcher::attackInterval);
    t.field("damageToGive", &Pitcher::damageToGive);
    t.field("deathSplosion", &Pitcher::deathSplosion);
    t.op("Attack", &Pitcher::Attack);
    t.op("DestroyEnemy", &Pitcher::DestroyEnemy);
});
}  // namespace
