/*
 * Runs the hero's lives from level start through damage, death and return. HurtPlayer lowers
 * healthCount, and the next onFrame moves the meter and starts the death sequence when nothing is
 * left. Respawn then runs two things side by side: a delayed screen close and respawnRoutine,
 * which waits, refills health and resets the level. They share respawning, dead, stopFlicker and
 * closing_, which keep a death from starting twice, end a running flicker and let the return call
 * off a close that has not acted yet.
 */
#include "level/LevelManager.h"
#include "level/PhysicsLayers.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "bosses/Boss3Controller.h"
#include "bosses/BossController.h"
#include "bosses/PurpleIcicleSript.h"
#include "bosses/VillainController.h"
#include "enemies/BatTriggerScript.h"
#include "enemies/FireBall.h"
#include "level/CheckpointController.h"
#include "level/PlayerController.h"
#include "level/ResetOnRespawn.h"
#include "level/Timer.h"
#include "level/UIController.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/animation/Rain2D.h"
#include "level/Visuals.h"

using namespace eng;

int LevelManager::coinCount = 0;

namespace {

constexpr int kMeterFrames = 42;
constexpr float kDeathEffectLife = 3;   // seconds
constexpr float kHurtOverlayLife = 5;   // seconds
constexpr float kSamePlace = 0.00001f;   // world units: two positions this close are one
constexpr const char* kBackgroundChild = "Level Background Sound";

// The hero passes through enemies and default-layer hazards while flickering.
void heroCollides(bool on) {
    if (PhysicsWorld* w = Engine::current().service<PhysicsWorld>()) {
        w->setLayerCollision(layers::kHero, layers::kEnemies, on);
        w->setLayerCollision(layers::kHero, layers::kDefault, on);
    }
}

// Pads to the width used in the sprite names: 7 gives "07" and 42 gives "42".
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

std::string LevelManager::meterSpritePath(int frame) { return "healthbar/Jungle" + twoDigits(frame); }

SoundSource* LevelManager::backgroundSoundSource() const {
    Node* child = node().find(kBackgroundChild);
    return child ? child->get<SoundSource>() : nullptr;
}

// ---- lifecycle ------------------------------------------------------------------------------

void LevelManager::onCreate() {
    if (TransitionScreen) TransitionScreen->setActive(true);
    // Placed on the manager's own node, because respawnRoutine deactivates the hero's node and the
    // hurt sound has to outlast that.
    SoundSource* voice = node().add<SoundSource>();
    voice->playOnEnable = false;
    voice_ = voice;
}

void LevelManager::onStart() {
    flickingTime = 0;
    thePlayer = engine().findFirst<PlayerController>();
    // Kept for respawnRoutine, which compares it with the respawn position to tell a restart from
    // a return to a checkpoint.
    if (PlayerController* hero = thePlayer.get()) heroStart_ = hero->node().position();
    // The layer switches belong to the physics world and not to this object, so they are set here
    // rather than assumed to be on.
    heroCollides(true);
    setHeroColor(Color::white());
    dontHurt = false;

    showCoins();
    coinCount = 0;
    showCoins();

    healthCount = BossLevel ? 2 : 1;
    if (TransitionScreen)
        if (auto* a = TransitionScreen->get<Animator>()) a->setFloat("Blend", 1);

    objectsToReset.clear();
    for (ResetOnRespawn* r : engine().findAll<ResetOnRespawn>()) objectsToReset.emplace_back(r);

    if (!thePlayer) log::error("content error: object '" + node().path() + "': field 'LevelManager': the level has no hero");
    if (!TransitionScreen) log::error("content error: object '" + node().path() + "': field 'LevelManager.TransitionScreen': missing");
    if (!healthBar) log::error("content error: object '" + node().path() + "': field 'LevelManager.healthBar': missing");

    meterClock_ = 0;
    preloadMeter();
    startRoutine(transitionRoutine(true));

    ui = engine().findFirst<UIController>();
    resetRain();
    respawnbat = engine().findFirst<BatTriggerScript>();
    respawnbats.clear();
    for (BatTriggerScript* b : engine().findAll<BatTriggerScript>()) respawnbats.emplace_back(b);
}

void LevelManager::onFrame() {
    lerpvalue = float(healthCount) / float(kMaxHealth);
    slideMeter();
    // Health 0 gives a target of 0, but the frames start at 1. Lifting the value between
    // slideMeter and showMeter keeps frame 0 from being requested.
    if (spritenmber == 0) spritenmber = 1;
    showMeter();
    // Health stays at 0 during the whole wait in respawnRoutine, so without the respawning flag
    // every frame would start another death.
    if (healthCount <= 0 && !respawning) {
        respawning = true;
        if (PlayerController* hero = thePlayer.get()) {
            if (Node* fx = engine().spawn("DeathEffect", hero->node().position(), hero->node().rotation()))
                engine().destroy(fx, kDeathEffectLife);
        }
        if (ui) ui->death();
        Respawn();
    }
}

void LevelManager::preloadMeter() {
    // The meter passes through every frame as health changes: load them all now and have
    // their pictures made with the first one shown, so that none is a hitch in play.
    Renderer* renderer = engine().service<Renderer>();
    if (!healthBar || !renderer) return;
    std::vector<const Sprite*> frames;
    for (int i = 1; i <= kMeterFrames; ++i) {
        std::string error;  // a missing frame is reported when it is shown
        if (Sprite* s = engine().resources().load<Sprite>(meterSpritePath(i), &error)) frames.push_back(s);
    }
    renderer->preloadTogether(std::move(frames));
}

void LevelManager::showMeter() {
    // Recorded before the health bar is checked, so shownFrame() follows the meter even in a level
    // without a bar.
    shownFrame_ = spritenmber;
    if (!healthBar) return;
    visuals::setSprite(*healthBar, meterSpritePath(spritenmber));
}

void LevelManager::showCoins() {
    if (coinText) visuals::setText(*coinText, " " + std::to_string(coinCount));
}

void LevelManager::setHeroColor(Color c) {
    if (PlayerController* hero = thePlayer.get())
        visuals::setColor(hero->node(), c);
}

void LevelManager::resetRain() {
    for (Rain2D* rain : engine().findAll<Rain2D>()) rain->forgetIntensity();
}

// ---- routines -------------------------------------------------------------------------------

// One frame of the meter per 1/healthbarSpeed seconds of game time, however long the frames
// are: waiting that long per step would round each step up to whole frames.
void LevelManager::slideMeter() {
    // A speed of 0 would divide by zero, and a negative one would give a negative step and a loop
    // below that never ends.
    if (healthbarSpeed <= 0) return;
    const float step = 1.0f / healthbarSpeed;
    meterClock_ += engine().time().deltaTime();
    // With 3 as full health and 42 frames, health 1 aims at frame 14, health 2 at 28 and health 3
    // at 42.
    int target = int(lerpvalue * kMeterFrames);
    // At 42 frames per second a step is about 0.024 s, so a frame of 0.1 s makes four steps and
    // carries about 0.005 s over. Time is used up even when the meter is at its target, so a later
    // change starts without a burst of saved steps.
    while (meterClock_ >= step) {
        meterClock_ -= step;
        if (spritenmber < target) ++spritenmber;
        else if (spritenmber > target) --spritenmber;
    }
}

// Each request keeps its own direction: with equal delays a close and an open fall in one frame,
// and the open, asked for last, must win.
Routine LevelManager::transitionRoutine(bool open) {
    // This pause is what lets respawnRoutine stop a close that was started earlier in the same
    // frame, before it touches the animator or plays its sound.
    co_await endOfFrame();
    SoundSource* src = nullptr;
    if (Node* cam = engine().findWithTag("MainCamera")) src = cam->get<SoundSource>();
    if (src) src->ignoreListenerVolume = true;
    Animator* anim = TransitionScreen ? TransitionScreen->get<Animator>() : nullptr;
    const char* sound = open ? "Sounds/transition-open" : "Sounds/transition-close";
    if (anim) anim->setBool("open", open);
    if (src)
        if (auto* clip = engine().resources().load<SoundClip>(sound)) src->playOneShot(clip);
}

Routine LevelManager::hurtFlickerRoutine() {
    for (;;) {
        co_await wait(flicking);
        // countColor alternates between 0 and 1, so white and flickerColor1 take turns, one per
        // blink.
        if (countColor == 0) setHeroColor(Color::white());
        else if (countColor == 1) setHeroColor(flickerColor1);
        countColor += 1;
        if (countColor > 1) countColor = 0;
        float now = float(engine().time().time());
        flicking = visuals::blinkInterval(FlickerSpeed, FlickerTime, flickingTime, now);
        // Tested only after a blink's wait, so the flicker can outlast its end time by up to one
        // interval. Collisions, colour and dontHurt are all restored here; leaving the loop
        // elsewhere would keep the hero passing through enemies.
        if (now > flickingTime || stopFlicker) {
            heroCollides(true);
            setHeroColor(Color::white());
            if (Boss3Controller::instance && Boss3Controller::isDead && !PurpleIcicleSript::anotherExists)
                Boss3Controller::instance->JumpNow();
            dontHurt = false;
            co_return;
        }
    }
}

Routine LevelManager::respawnRoutine() {
    PlayerController* hero = thePlayer.get();
    if (!hero) co_return;
    Node& heroNode = hero->node();
    // Detached first, so that no parent's movement or inactive state affects the hero when it is
    // placed and activated again.
    heroNode.setParent(nullptr);
    // stopFlicker stays true through the wait below, giving a running flicker time to see it at
    // its next blink and restore collisions. Clearing flickingTime ends it as well, since the
    // clock is then past it.
    stopFlicker = true;
    flickingTime = 0;
    dontHurt = false;
    healthCount = 0;

    // The hero's own sources fall silent with it: the blow's hurt sound is heard out on ours.
    if (SoundSource* hurt = hero->hurtSound.get(); hurt && hurt->clip && hurt->isPlaying()) {
        if (SoundSource* voice = voice_.get()) {
            hurt->stop();
            voice->playOneShot(hurt->clip, hurt->volume);
        }
    }
    heroNode.setActive(false);

    // Clears held input, so that a direction, jump or kick pressed at the moment of death does not
    // carry over into the next life.
    if (Input* in = Engine::current().service<Input>()) {
        in->setAxisZero("Horizontal");
        in->releaseButton("Jump");
        in->releaseButton("Kick");
    }
    hero->ignoreInput = false;

    Handle<Node> ghost;
    if (deathGhost) {
        // The ghost is turned instead of mirrored: an x scale of 1 leaves it as it is, while any
        // other value, such as -1, turns it half round about y.
        Quat turn = heroNode.localScale().x == 1 ? Quat::euler(0, 0, 0) : Quat::euler(0, 180, 0);
        ghost = engine().spawn(deathGhost, heroNode.position(), turn);
    }

    co_await wait(BlackScreenTime);

    // Lowered again before the hero can be hit, or the first flicker of the new life would end at
    // its first blink.
    stopFlicker = false;
    if (auto* fire = engine().findFirst<FireBall>()) fire->Respawned();
    if (ghost) engine().destroy(ghost.get());

    // The hero is back: a close not yet under way would hide it for good.
    cancelInvoke("StartTransition");
    bool closePending = isRunning(closing_);
    if (closePending) stopRoutine(closing_);
    // An open is needed only if the close really took effect. With transitionDelay 1 and
    // BlackScreenTime 2, the screen closed a second ago, so it opens now. With both at 2, the
    // close is either cancelled or stopped while pending, and the screen has stayed open.
    bool wasClosed = dead && !closePending;
    dead = false;
    healthCount = BossLevel ? 2 : 1;
    if (wasClosed) startRoutine(transitionRoutine(true));
    // Health is refilled above with no wait in between, so onFrame never sees the flag down while
    // health is still 0.
    respawning = false;

    resetRain();
    coinCount = 0;
    showCoins();

    // The hero may have gone with the scene while we waited.
    hero = thePlayer.get();
    if (!hero) co_return;
    // Moved while still inactive, so that the hero does not reappear for a moment at the place
    // where it died.
    hero->node().setPosition(hero->respawnPosition());
    hero->node().setActive(true);

    if (jungleSound)
        if (SoundSource* bg = backgroundSoundSource()) {
            // SwitchSound may have left the cave clip on this source, so the jungle clip is put
            // back for the new life.
            bg->clip = jungleSound;
            bg->play();
        }

    for (auto& h : objectsToReset) {
        ResetOnRespawn* r = h.get();
        if (!r) continue;
        // Activated before the reset, because objects such as pickups and hazards switch
        // themselves off when used. For a HurtPlayer, activation also clears its once flags
        // through onEnable.
        r->node().setActive(true);
        r->ResetObject();
    }
    if (respawnbat) respawnbat->firstBatAppearance = false;
    for (auto& h : respawnbats)
        if (BatTriggerScript* b = h.get()) b->firstBatAppearance = false;

    // Back at the level's start (no flag passed, whichever flag started last): the run begins
    // again, clock and all.
    if (Vec3::distance(hero->respawnPosition(), heroStart_) <= kSamePlace) {
        Timer::stop = true;
        Timer::startTime = -1;
        if (Timer::instance) {
            Timer::instance->offset = 0;
            Timer::instance->ShowTime("00:00:00");
        }
    }
    if (ui) ui->respawn();
}

// Takes one step per 1/speed seconds, so speed must be above 0. It continues only while the frame
// is above 1 and the boss exists with health 0; otherwise the first step is also the last. With
// lerp 0 and frame 10 it shows 09, 08 and so on down to 01, then ends. lerp is a copy fixed at the
// start, so later changes by the caller have no effect.
template <class Boss>
Routine LevelManager::drainRoutine(Handle<Boss> boss, Handle<Node> bar, float lerp, int frame, float speed) {
    for (;;) {
        co_await wait(1.0f / speed);
        int target = int(lerp * kMeterFrames);
        if (frame < target) ++frame;
        else if (frame > target) --frame;
        if (bar) visuals::setSprite(*bar, "HealthbarE/Healthbar" + twoDigits(frame));
        if (!(frame > 1 && boss && boss->healthCount == 0)) co_return;
    }
}

// ---- operations -----------------------------------------------------------------------------

void LevelManager::HurtPlayer(int damageToTake) {
    PlayerController* hero = thePlayer.get();
    if (dontHurt || (hero && hero->shieldUp())) return;
    healthCount -= damageToTake;
    if (hero && hero->hurtSound) hero->hurtSound->play();
    if (healthCount == 0) return;  // the death is picked up next frame

    // While this is set no further hit gets past the check at the top, so hits cannot start
    // overlapping flickers.
    dontHurt = true;
    heroCollides(false);
    flicking = FlickerSpeed;
    // An absolute time on the game clock: a hit at 10 s with FlickerTime 3 ends the protection at
    // 13 s.
    flickingTime = float(engine().time().time()) + FlickerTime;
    startRoutine(hurtFlickerRoutine());
    if (!hero) return;
    hero->setHurt(true);
    std::string err;
    if (auto* t = engine().resources().load<Template>("HurtPlayerBG", &err)) {
        if (Node* bg = engine().spawn(t, &hero->node())) engine().destroy(bg, kHurtOverlayLife);
    } else {
        log::error("HurtPlayer: " + err);
    }
}

void LevelManager::Respawn() {
    // Respawn can also be called directly while health is left. respawnRoutine then sets health to
    // 0, and this flag keeps onFrame from taking that for a second death. The death effect and
    // ui->death() belong to onFrame, so a direct call goes without them.
    respawning = true;
    invoke("StartTransition", transitionDelay);
    startRoutine(respawnRoutine());
}

void LevelManager::StartTransition() {
    // dead tells respawnRoutine that a close was asked for, and closing_ lets it find out whether
    // that close is still pending.
    dead = true;
    closing_ = startRoutine(transitionRoutine(false));
}

void LevelManager::AddCoins(int coinsToAdd) {
    coinCount += coinsToAdd;
    showCoins();
}

void LevelManager::SwitchSound(bool cave) {
    SoundSource* bg = backgroundSoundSource();
    if (!bg) return;
    bg->clip = cave ? caveSound : jungleSound;
    bg->play();
}

void LevelManager::stopJungleSound() {
    if (SoundSource* bg = backgroundSoundSource()) bg->setEnabled(false);
}

void LevelManager::UpdateHeartMeter() {
    if (!invisibility1) return;
    // Health 1, 2 and 3 pick invisibility22, 33 and 44; any other value picks invisibility11. An
    // empty path leaves the current picture in place.
    const std::string& s = healthCount == 1 ? invisibility22 : healthCount == 2 ? invisibility33 : healthCount == 3 ? invisibility44 : invisibility11;
    if (!s.empty()) visuals::setSprite(*invisibility1, s);
}

// The overloads differ only in the boss type. The pointers are turned into handles for the
// routine, which runs over many frames and must notice when the boss or the bar is gone.
void LevelManager::MakemeZero(Boss3Controller* boss, Node* bar, float lerp, int frame, float speed) {
    startRoutine(drainRoutine<Boss3Controller>(boss, bar, lerp, frame, speed));
}
void LevelManager::MakemeZero(BossController* boss, Node* bar, float lerp, int frame, float speed) {
    startRoutine(drainRoutine<BossController>(boss, bar, lerp, frame, speed));
}
void LevelManager::MakemeZero(VillainController* boss, Node* bar, float lerp, int frame, float speed) {
    startRoutine(drainRoutine<VillainController>(boss, bar, lerp, frame, speed));
}

namespace {
// The quoted names are the keys for content and operations, separate from the C++ names. Members
// filled in at start, such as thePlayer and ui, are left out.
const Registrar<LevelManager> kRegister("LevelManager", [](TypeBuilder<LevelManager>& t) {
    using L = LevelManager;
    t.field("BossLevel", &L::BossLevel);
    t.field("healthBar", &L::healthBar);
    t.field("deathGhost", &L::deathGhost);
    t.field("TransitionScreen", &L::TransitionScreen);
    t.field("coinText", &L::coinText);
    t.field("invisibility1", &L::invisibility1);
    t.field("invisibility11", &L::invisibility11);
    t.field("invisibility22", &L::invisibility22);
    t.field("invisibility33", &L::invisibility33);
    t.field("invisibility44", &L::invisibility44);
    t.field("healthbarSpeed", &L::healthbarSpeed);
    t.field("BlackScreenTime", &L::BlackScreenTime);
    t.field("transitionDelay", &L::transitionDelay);
    t.field("FlickerSpeed", &L::FlickerSpeed);
    t.field("FlickerTime", &L::FlickerTime);
    t.field("flickerColor1", &L::flickerColor1);
    t.field("caveSound", &L::caveSound);
    t.field("jungleSound", &L::jungleSound);
    t.op("HurtPlayer", &L::HurtPlayer);
    t.op("Respawn", &L::Respawn);
    t.op("StartTransition", &L::StartTransition);
    t.op("AddCoins", &L::AddCoins);
    t.op("SwitchSound", &L::SwitchSound);
    t.op("stopJungleSound", &L::stopJungleSound);
    t.op("UpdateHeartMeter", &L::UpdateHeartMeter);
});
}  // namespace
