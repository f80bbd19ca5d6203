/*
 * Runs the boss fight as a chain of delayed calls and routines. `firstAttack` starts
 * `startAttack`, which sets the boxes floating through `Attack`; `StopAttack` then either queues
 * the next attack or, once the boxes' `stopAttack` is set, leaves the villain open. A touch in
 * that state costs health and starts the blink, and the end of the blink starts the next round.
 * The flags `attackinig`, `hurt` and `onceCalled` keep these stages apart, while the health bar
 * runs in a routine of its own and `ReSpawned` rewinds the whole chain.
 */
#include "bosses/VillainController.h"

#include <algorithm>
#include <cstdio>

#include "bosses/BoxController.h"
#include "bosses/boxHurtPlayer.h"
#include "flow/LevelClear.h"
#include "level/LevelManager.h"
#include "level/PhysicsLayers.h"
#include "level/Visuals.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

VillainController* VillainController::instance = nullptr;

namespace {
constexpr float kFirstAttackDelay = 3;  // seconds from start or respawn to the first attack
constexpr float kClearDelay = 2;        // seconds from the defeat to the level clear
}  // namespace

std::string VillainController::barSpritePath(int frame) {
    // The fixed text takes 20 characters and an int at most 11, so with the terminator 32 is just
    // enough.
    char buf[32];
    std::snprintf(buf, sizeof buf, "HealthbarE/Healthbar%02d", frame);
    return buf;
}

// ---- start ------------------------------------------------------------------------------------

void VillainController::onStart() {
    round = 1;
    m_Anim = get<Animator>();
    aSource = get<SoundSource>();
    rigidbody2D = get<Body>();
    flickerColor1 = {1, 1, 1, 0};
    levelManager = engine().findFirst<LevelManager>();
    healthCount = maxHealth;
    // The blink paints this one colour back on the node and its children, so it is recorded before
    // any blink can change it.
    if (SpriteRenderer* sr = get<SpriteRenderer>()) myColor = sr->color;
    // Worked out once, here. While it is false, `firstAttack` and `touched` return at once, but
    // the bar still runs.
    ready_ = boxController && int(roundIntervals.size()) >= kRounds;
    if (!ready_) {
        log::error("content error: VillainController '" + node().path() + "': field 'boxController' must be set and 'roundIntervals' needs " +
                   std::to_string(kRounds) + " entries; the villain stays idle");
    }
    bar_ = startRoutine(barRoutine());
    instance = this;
    if (ready_) invoke("firstAttack", kFirstAttackDelay);
}

void VillainController::onDestroy() {
    // A villain that started later may have taken over `instance`; destroying the older one must
    // not clear it.
    if (instance == this) instance = nullptr;
}

bool VillainController::heroAlive() const {
    LevelManager* lm = levelManager.get();
    // No level manager counts as a dead hero: no attack starts and the level is not cleared.
    return lm && lm->healthCount > 0;
}

// ---- the attacks --------------------------------------------------------------------------------

void VillainController::firstAttack() {
    if (!ready_) return;
    attack_ = startRoutine(startAttack(true));
}

Routine VillainController::startAttack(bool first) {
    // Round 1 reads entry 0 and round 5 entry 4; the clamp keeps a higher round on the last entry.
    // The checks below come after the pause, so a hero who dies during it ends the chain.
    if (!first) co_await wait(roundIntervals[size_t(std::clamp(round, 1, kRounds) - 1)]);
    BoxController* boxes = boxController.get();
    if (boxes && !boxes->stopAttack && heroAlive()) {
        Attack();
        // Re-arms `StopAttack` for the attack just begun.
        onceCalled = false;
    }
}

void VillainController::Attack() {
    BoxController* boxes = boxController.get();
    if (!boxes) return;
    totalBoxes = int(boxes->rigidbody2Ds.size());
    boxes->floatUp = true;
    if (Node* fx = particleEffect.get()) fx->setActive(true);
    // Stays true through the pauses between the attacks of a round, so touching the villain hurts
    // then too.
    attackinig = true;
    if (Animator* a = m_Anim.get()) a->setBool("attack", true);
}

void VillainController::StopAttack() {
    BoxController* boxes = boxController.get();
    // Repeated reports of the same attack's end are dropped, or each would queue another attack.
    if (onceCalled || !boxes) return;
    onceCalled = true;
    boxes->AttackDone();
    // Read after `AttackDone`, so that a change that call makes to `stopAttack` counts at once.
    if (!boxes->stopAttack && heroAlive()) {
        attack_ = startRoutine(startAttack(false));
        return;
    }
    // The round is over: the boxes fall harmless and the villain stands open to a hit.
    attackinig = false;
    for (boxHurtPlayer* box : engine().findAll<boxHurtPlayer>(true))
        if (Node* aura = box->aura()) aura->setActive(false);
    if (Node* fx = particleEffect.get()) fx->setActive(false);
    if (Animator* a = m_Anim.get()) a->setBool("attack", false);
}

// ---- every frame: the bar -------------------------------------------------------------------------

void VillainController::onFrame() {
    // Converted to float before dividing: 3 of 5 gives 0.6, where whole numbers would give 0.
    lerpvalue = maxHealth > 0 ? float(healthCount) / float(maxHealth) : 0;
    // The field starts at 0 but the bar's frames count from 1.
    if (spritenmber <= 0) spritenmber = 1;
    if (Node* bar = enemyHealthBar.get()) visuals::setSprite(*bar, barSpritePath(spritenmber));
}

Routine VillainController::barRoutine() {
    BossBarPace pace(engine().time().time());
    for (;;) {
        // Worked out anew on each pass, so a changed `healthbarSpeed` takes effect at the next
        // step.
        float interval = BossBarPace::interval(healthbarSpeed);
        co_await wait(interval);
        pace.advance(engine().time().time(), interval, lerpvalue, spritenmber);
    }
}

// ---- touches, stomps and bumps ------------------------------------------------------------------

void VillainController::jumped() { touched(); }

void VillainController::onTriggerEnter(const Contact& c) {
    if (c.other && c.other->tag == "Player") touched();
}

void VillainController::onContactBegin(const Contact& c) {
    if (!c.other || c.other->tag != "Player" || hurt) return;
    if (LevelManager* lm = levelManager.get()) lm->HurtPlayer(1);
}

// Shared by the trigger volume and the stomp. It hurts the hero during an attack, is ignored
// during the blink, and otherwise takes one health.
void VillainController::touched() {
    if (!ready_ || !node().activeInHierarchy() || healthCount <= 0) return;
    LevelManager* lm = levelManager.get();
    if (attackinig) {
        if (!hurt && lm) lm->HurtPlayer(1);
        return;
    }
    if (hurt) return;
    healthCount -= 1;
    if (healthCount <= 0) {
        if (!onceZeroed) {
            onceZeroed = true;
            // The level manager is given the bar to drain to 0 from the current frame, because the
            // villain's own bar routine stops when the node is deactivated below.
            if (lm) lm->MakemeZero(this, enemyHealthBar.get(), 0, spritenmber, healthbarSpeed);
        }
        // Played from the camera, since the villain's own sound source is about to go inactive
        // with its node.
        if (Node* cam = engine().findWithTag("MainCamera"))
            if (SoundSource* s = cam->get<SoundSource>(); s && hurtSound) s->playOneShot(hurtSound);
        // `LevelCleared` checks the hero again when it runs, so a death within these two seconds
        // gives no clear.
        invoke("LevelCleared", kClearDelay);
        Vec3 at = node().position();
        Quat turn = node().rotation();
        node().setActive(false);
        if (deathExplosion) engine().spawn(deathExplosion, at, turn);
        return;
    }
    // Health and round move in step: with `maxHealth` 5 the first hit leaves 4 health and opens
    // round 2, the fourth leaves 1 and opens round 5. The fifth returns above, before this line.
    round += 1;
    if (SoundSource* s = aSource.get(); s && hurtSound) s->playOneShot(hurtSound);
    if (BoxController* boxes = boxController.get()) boxes->changeRound(round);
    if (Animator* a = m_Anim.get()) a->setTrigger("hurt");
    startBlink();
}

// ---- the blink after a hit --------------------------------------------------------------------------

void VillainController::startBlink() {
    hurt = true;
    flicking = FlickerSpeed;
    flickingTime = float(engine().time().time()) + FlickerTime;
    // Two blink routines at once would both step `countColor` and both end in `endBlink`, starting
    // two attacks.
    stopRoutine(flicker_);
    flicker_ = startRoutine(flickerRoutine());
}

Routine VillainController::flickerRoutine() {
    for (;;) {
        co_await wait(flicking);
        // Alternates between the normal colour and `flickerColor1`, which has zero alpha, so the
        // villain vanishes on every other step.
        if (countColor == 0) visuals::setColorInChildren(node(), myColor);
        else if (countColor == 1) visuals::setColorInChildren(node(), flickerColor1);
        countColor += 1;
        if (countColor > 1) countColor = 0;
        float now = float(engine().time().time());
        flicking = visuals::blinkInterval(FlickerSpeed, FlickerTime, flickingTime, now);
        // Tested only after a wait, so the blink can run past `FlickerTime` by up to one interval.
        if (now > flickingTime || stopFlicker) {
            endBlink();
            co_return;
        }
    }
}

void VillainController::endBlink() {
    if (PhysicsWorld* w = engine().service<PhysicsWorld>()) {
        // Both pairs are switched on outright, whatever they were before the blink.
        w->setLayerCollision(layers::kHero, layers::kEnemies, true);
        w->setLayerCollision(layers::kHero, layers::kDefault, true);
    }
    visuals::setColorInChildren(node(), myColor);
    hurt = false;
    // Must come before `startAttack`, which refuses to attack while `stopAttack` is set.
    if (BoxController* boxes = boxController.get()) boxes->stopAttack = false;
    // Passing true skips the pause, so the new round opens without waiting for its interval.
    attack_ = startRoutine(startAttack(true));
    stopFlicker = false;
}

// ---- defeat and respawn ---------------------------------------------------------------------------

void VillainController::LevelCleared() {
    if (!heroAlive()) return;
    if (LevelClear::instance) LevelClear::instance->ClearedBossLevel(node().name);
}

void VillainController::ReSpawned() {
    onceCalled = false;
    attackinig = false;
    if (Node* fx = particleEffect.get()) fx->setActive(false);
    if (Animator* a = m_Anim.get()) a->setBool("attack", false);
    round = 1;
    healthCount = maxHealth;
    if (BoxController* boxes = boxController.get()) boxes->Respawned();
    onceZeroed = false;
    // The lost life's fight ends here: no attack of it still waiting for its pause, no blink
    // that would start the next round, no clear of a defeat the hero did not live to see. A
    // villain beaten just before the death was inactive and its bar stopped with it.
    stopRoutine(attack_);
    // A blink cut short never reaches `endBlink`, so its colour has to be put back here or the
    // villain could stay invisible.
    if (isRunning(flicker_)) {
        stopRoutine(flicker_);
        visuals::setColorInChildren(node(), myColor);
    }
    hurt = false;
    stopFlicker = false;
    if (!isRunning(bar_)) bar_ = startRoutine(barRoutine());
    cancelInvoke("LevelCleared");
    // A respawn soon after the start may find the earlier call still pending; without this, both
    // would fire and two attacks would overlap.
    cancelInvoke("firstAttack");
    if (ready_) invoke("firstAttack", kFirstAttackDelay);
}

namespace {
const eng::Registrar<VillainController> kRegister("VillainController", [](eng::TypeBuilder<VillainController>& t) {
    using V = VillainController;
    t.field("roundIntervals", &V::roundIntervals);
    t.field("boxController", &V::boxController);
    t.field("particleEffect", &V::particleEffect);
    t.field("shakeMagnitude", &V::shakeMagnitude).range(0, 1000);
    t.field("shakeRoughness", &V::shakeRoughness).range(0, 1000);
    t.field("shakeTime", &V::shakeTime).range(0, 1000);
    t.field("maxHealth", &V::maxHealth).range(1, 1000);
    t.field("enemyHealthBar", &V::enemyHealthBar);
    t.field("healthbarSpeed", &V::healthbarSpeed).range(0.01, 1000);
    t.field("FlickerSpeed", &V::FlickerSpeed).range(0.001, 100);
    t.field("FlickerTime", &V::FlickerTime).range(0.001, 1000);
    t.field("hurtSound", &V::hurtSound);
    t.field("deathExplosion", &V::deathExplosion);
    t.op("jumped", &V::jumped);
    t.op("StopAttack", &V::StopAttack);
    t.op("ReSpawned", &V::ReSpawned);
    // `invoke` and `cancelInvoke` above use this name and the next as strings, so a rename must
    // change them together.
    t.op("LevelCleared", &V::LevelCleared);
    t.op("firstAttack", &V::firstAttack);
});
}  // namespace
