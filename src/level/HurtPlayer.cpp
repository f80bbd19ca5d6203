/*
 * Turns hero contacts into either the object's own destruction or damage to the hero. Collisions
 * and triggers both go through touched(), which differs only in how a kick is judged. The once and
 * onceTrig flags hold until the object is enabled again.
 */
#include "level/HurtPlayer.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "enemies/IcicleScript.h"
#include "level/DamageRules.h"
#include "level/LevelManager.h"

void HurtPlayer::onStart() {
    theLevelManager = engine().findFirst<LevelManager>();
    std::string lower = node().name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    IcicleScript* icicle = get<IcicleScript>();
    isRocket = lower.find("rocket") != std::string::npos || icicle;
    ice = icicle;
    if (icicle) deathSplosion = icicle->iceSplatter;
}

void HurtPlayer::onEnable() {
    once = false;
    onceTrig = false;
}

void HurtPlayer::touched(bool trigger) {
    bool K = damage::heroKicking(), S = damage::heroShielded(), D = deathSplosion != nullptr;
    // By trigger, only a rocket that deals damage withstands a kick; by collision every rocket
    // does. A rocket with damageToGive 1 therefore withstands both.
    bool kickBeats = trigger ? !(isRocket && damageToGive != 0) : !isRocket;
    if (D && ((K && kickBeats) || (S && destoyable))) {
        DestroyEnemy();
        return;
    }
    if (destoyable || onceTrig) return;
    // With a death effect the object is used up by its first hit; without one, onceTrig stays
    // false and each new contact hurts again.
    if (D) {
        onceTrig = true;
        if (degub) eng::log::info(trigger ? "here trig" : "here col");
        DestroyEnemy();
    }
    damage::hurtHero(theLevelManager.get(), damageToGive);
}

void HurtPlayer::onContactBegin(const eng::Contact& c) {
    if (damage::isHero(c)) touched(false);
}

void HurtPlayer::onTriggerEnter(const eng::Contact& c) {
    // Contacts other than the hero matter only for triggers.
    if (damage::isHero(c)) touched(true);
    else damage::extinguishRule(c, node());
}

void HurtPlayer::DestroyEnemy() {
    if (once || (damageToGive <= 0 && !destoyable)) return;
    if (degub) eng::log::info("des here");
    once = true;
    node().setActive(false);
    damage::spawnEffect(deathSplosion, node().position());
}

namespace {
const eng::Registrar<HurtPlayer> kRegister("HurtPlayer", [](eng::TypeBuilder<HurtPlayer>& t) {
    t.field("damageToGive", &HurtPlayer::damageToGive);
    t.field("deathSplosion", &HurtPlayer::deathSplosion);
    t.field("destoyable", &HurtPlayer::destoyable);
    t.field("degub", &HurtPlayer::degub);
    t.op("DestroyEnemy", &HurtPlayer::DestroyEnemy);
});
}  // namespace
