/*
 * Decides, when the hero touches the enemy, who gets hurt. Contacts and triggers both lead to
 * touched(), which weighs kick, shield and facing; jumped() handles stomps. Defeat is delayed by
 * deathSpeed through DestroyEnemy, so the hero's damage is settled first.
 */
#include "level/FacingHurtPlayer.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "level/DamageRules.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"

void FacingHurtPlayer::onStart() {
    theLevelManager = engine().findFirst<LevelManager>();
    std::string lower = node().name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    steg = lower.find("stegasaurus") != std::string::npos;
}

// Lets an enemy that is activated again be destroyed again.
void FacingHurtPlayer::onEnable() { once = false; }

bool FacingHurtPlayer::facingPlayer() const {
    if (bothWays) return true;
    PlayerController* hero = PlayerController::instance;
    if (!hero) return false;
    float heroX = hero->node().position().x, x = node().position().x;
    // Any x scale other than exactly 1 counts as turned. An unturned enemy at x 5 faces a hero at
    // 3, not one at 7; at equal x neither direction faces.
    if (node().localScale().x != 1) return heroX > x;
    return heroX < x;
}

void FacingHurtPlayer::touched() {
    bool K = damage::heroKicking(), S = damage::heroShielded(), D = deathSplosion != nullptr;
    // A kick counts only if a death effect is assigned; otherwise the touch is handled as an
    // ordinary one below.
    if (K && D) {
        invoke("DestroyEnemy", deathSpeed);
        if (S) return;
        bool grounded = PlayerController::instance && PlayerController::instance->isGrounded();
        if (facingPlayer() && (!steg || grounded)) return;
        damage::hurtHero(theLevelManager.get(), damageToGive);
        return;
    }
    // A destoyable enemy touched without a counting kick neither dies nor hurts.
    if (destoyable) return;
    if (D) invoke("DestroyEnemy", deathSpeed);
    damage::hurtHero(theLevelManager.get(), damageToGive);
}

void FacingHurtPlayer::onContactBegin(const eng::Contact& c) {
    if (damage::isHero(c)) touched();
}

void FacingHurtPlayer::onTriggerEnter(const eng::Contact& c) {
    if (damage::isHero(c)) touched();
    else damage::extinguishRule(c, node());
}

void FacingHurtPlayer::jumped(bool exp) {
    if (deathSplosion) invoke("DestroyEnemy", deathSpeed);
    if (!damage::heroShielded() && !exp) damage::hurtHero(theLevelManager.get(), damageToGive);
}

void FacingHurtPlayer::DestroyEnemy() {
    // Several touches within the delay can each schedule this call; once lets a single effect
    // appear. An enemy with no damage to give survives unless it is destoyable.
    if ((damageToGive <= 0 && !destoyable) || once) return;
    once = true;
    node().setActive(false);
    damage::spawnEffect(deathSplosion, node().position());
}

namespace {
const eng::Registrar<FacingHurtPlayer> kRegister("FacingHurtPlayer", [](eng::TypeBuilder<FacingHurtPlayer>& t) {
    t.field("damageToGive", &FacingHurtPlayer::damageToGive);
    t.field("deathSplosion", &FacingHurtPlayer::deathSplosion);
    t.field("destoyable", &FacingHurtPlayer::destoyable);
    t.field("bothWays", &FacingHurtPlayer::bothWays);
    t.field("deathSpeed", &FacingHurtPlayer::deathSpeed);
    t.op("jumped", &FacingHurtPlayer::jumped);
    t.op("DestroyEnemy", &FacingHurtPlayer::DestroyEnemy);
});
}  // namespace
