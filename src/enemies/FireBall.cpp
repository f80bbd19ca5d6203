/*
 * Runs a chase in which a burning ball follows the hero. StartIt sends out the rocket, whose crash
 * calls RocketDestroyed; that places the ball there and lets growBigger swell it, and only then
 * does shouldStart let onFrame drive it. Touching the ball empties the hero's health, and
 * Extinguish stops it and fades it out through Stoped. Respawned can cut in at any stage, so it
 * undoes all of them from the values that onStart recorded.
 */
#include "enemies/FireBall.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "enemies/RocketRobot.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "settings/BackgroundMusic.h"

using namespace eng;

FireBall* FireBall::instance = nullptr;

namespace {
constexpr float kBurstScale = 0.2f;     // the ball's scale when it bursts out
constexpr float kNearDistance = 5;      // units ahead of the ball that count as close
constexpr float kNearFactor = 0.82f;    // of the hero's speed, close
constexpr float kFarFactor = 1.4f;      // of the hero's speed, far
constexpr float kFadeStep = 0.01f;      // seconds per fade step (scaled)
constexpr float kShakeFadeOut = 1;      // seconds the shake fades out after the extinguish

float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

// Records the ball's scale, place, colour and volume and the rocket's place before the chase
// changes them; Respawned restores from these copies.
void FireBall::onStart() {
    if (Node* ball = glowBall.get()) {
        mRigidbody = ball->get<Body>();
        m_particleSystem = ball->getInChildren<ParticleSystem>(true);
        fireAudio = ball->getInChildren<SoundSource>(true);
        glowCollider = ball->get<Collider>();
        if (ParticleSystem* ps = m_particleSystem.get()) startColor = ps->startColor;
        initialScale = ball->localScale();
        startPosition = ball->localPosition();
    } else {
        log::error("FireBall '" + node().path() + "': field 'glowBall': the chase needs its glow ball");
    }
    if (RocketRobot* robot = rocket.get()) {
        rocketStartposition = robot->node().localPosition();
        robot->assign();
    }
    if (SoundSource* s = fireAudio.get()) initialVolume = s->volume;
    instance = this;
}

void FireBall::onDestroy() {
    // The test protects a newer chase that has already taken the instance over.
    if (instance == this) instance = nullptr;
}

// The chase runs once a life: the start volumes inside the chase go out until the respawn,
// so a hero walking back through one is neither frozen again nor sent a second robot.
void FireBall::StartIt() {
    if (RocketRobot* robot = rocket.get()) robot->node().setActive(true);
    // The list holds just the volumes that are active now, so this belongs once between respawns:
    // a second call would find them all out and leave Respawned nothing to switch back on.
    startVolumes_.clear();
    collectStartVolumes(node());
    for (auto& h : startVolumes_)
        if (Node* n = h.get()) n->setActive(false);
}

void FireBall::collectStartVolumes(Node& n) {
    for (const auto& child : n.children()) {
        // Volumes that were already off are left out, so a respawn doesn't turn them on. The
        // search goes on below each child whatever its tag or state.
        if (child->tag == "GlowBall" && child->activeSelf()) startVolumes_.emplace_back(child.get());
        collectStartVolumes(*child);
    }
}

void FireBall::RocketDestroyed(Vec3 atPos) {
    if (auto* shake = engine().service<CameraShake>()) shaker = shake->startShake(shakeMagnitude, shakeRoughness, 0);
    // Gives control back to the hero, who has to run from here on.
    if (PlayerController* hero = PlayerController::instance) hero->setEnabled(true);
    Node* ball = glowBall.get();
    if (ball) ball->setPosition(atPos);
    if (auto* music = engine().findFirst<BackgroundMusic>())
        if (auto* source = music->get<SoundSource>()) source->setEnabled(false);
    PlayerController::waitBGM = true;
    if (ball) ball->setActive(true);
    if (Node* text = runText.get()) text->setActive(true);
    if (RocketRobot* robot = rocket.get()) robot->StopandDisappear();
    // Shrunk before growBigger starts, which adds to whatever scale it finds.
    if (ball) ball->setLocalScale({kBurstScale, kBurstScale, kBurstScale});
    // Forgets earlier contact, so a hero standing where the ball bursts out counts as newly
    // touched.
    heroInside_ = false;
    invoke("StopRunText", runDissapear);
    startRoutine(growBigger());
}

// Adds a share of the full scale each frame until the ball is at least its original size. With an
// original scale of 1, ExplosionScaleTime 0.5 and frames of 0.1 s, each frame adds 0.2, so the
// ball goes from 0.2 to 1 in about four frames. A time of 0 gets there in a single step.
Routine FireBall::growBigger() {
    for (;;) {
        co_await endOfFrame();
        Node* ball = glowBall.get();
        if (!ball) co_return;
        float grow = ExplosionScaleTime > 0 ? engine().time().deltaTime() / ExplosionScaleTime : 1;
        Vec3 scale = ball->localScale() + initialScale * grow;
        ball->setLocalScale(scale);
        if (length(scale) >= length(initialScale)) break;
    }
    // Set only after the growth, so the ball stands still while it swells.
    shouldStart = true;
}

void FireBall::onFrame() {
    // Comes before the shouldStart test, so the ball is deadly while it is still growing.
    catchHero();
    if (!shouldStart) return;
    PlayerController* hero = PlayerController::instance;
    Body* body = mRigidbody.get();
    if (!hero || !body) return;
    float from = impactPoint ? impactPoint->position().x : glowBall->position().x;
    float d = hero->node().position().x - from;
    // For a hero speed of 10 the ball does 8.2 when less than 5 units behind and 14 when further
    // back: it catches up quickly, then lets a running hero gain a little. A hero behind the ball
    // gives a negative distance, which counts as near.
    body->setVelocity({hero->moveSpeed * (d < kNearDistance ? kNearFactor : kFarFactor), 0});
}

// The ball's trigger is on the ball's own object, which hears its events; the chase watches
// the ball's touches from here so that its state stays in one place.
void FireBall::catchHero() {
    Collider* col = glowCollider.get();
    bool inside = false;
    if (col && col->isActiveAndEnabled())
        for (Collider* other : col->touching())
            if (other->node().tag == "Player") inside = true;
    // Acts on the change from outside to inside, so one touch zeroes the health once instead of on
    // every frame of contact.
    bool entered = inside && !heroInside_;
    heroInside_ = inside;
    if (!entered) return;
    LevelManager* lm = PlayerController::instance ? PlayerController::instance->levelManager() : nullptr;
    if (!lm) lm = engine().findFirst<LevelManager>();
    if (lm) lm->healthCount = 0;
}

void FireBall::Extinguish() {
    shouldStart = false;
    if (Body* body = mRigidbody.get()) body->setVelocity({0, 0});
    startRoutine(startFire());
    // Starts the fade from full opacity; Stoped counts this down and ends at zero.
    a = 1;
    if (auto* shake = engine().service<CameraShake>(); shake && shaker) shake->fadeOut(shaker, kShakeFadeOut);
    startRoutine(Stoped());
}

void FireBall::showScenery(bool afterFire) {
    // The two lists are opposites: one is shown exactly when the other is hidden.
    for (auto& h : lastGround)
        if (Node* n = h.get()) n->setActive(!afterFire);
    for (auto& h : fire)
        if (Node* n = h.get()) n->setActive(afterFire);
}

Routine FireBall::startFire() {
    co_await endOfFrame();
    showScenery(true);
}

Routine FireBall::stopFire() {
    co_await endOfFrame();
    showScenery(false);
}

Routine FireBall::Stoped() {
    for (;;) {
        co_await wait(kFadeStep);
        // Opacity falls by the step's share of the fade time: with ExtiniguishTime 2 each step
        // takes 0.005, so 200 steps finish it. The time is a divisor and must be above zero. The
        // volume falls at its own rate, by soundFade per second of steps.
        a -= kFadeStep / ExtiniguishTime;
        if (SoundSource* s = fireAudio.get()) s->volume -= soundFade * kFadeStep;
        if (ParticleSystem* ps = m_particleSystem.get()) ps->startColor = Color{startColor.r, startColor.g, startColor.b, a};
        if (a <= 0) break;
    }
    PlayerController::waitBGM = false;
    restoreMusic();
    a = 1;
    // The ball goes last, once it is invisible. Its colour stays transparent until Respawned
    // restores the opacity.
    if (Node* ball = glowBall.get()) ball->setActive(false);
}

// Both callers clear waitBGM first, so the music is updated with the chase's hold already lifted.
void FireBall::restoreMusic() {
    if (auto* music = engine().findFirst<BackgroundMusic>()) music->UpdateSounds();
}

void FireBall::Respawned() {
    // Must come first: a growBigger still running would set shouldStart later, a running Stoped
    // would go on lowering the volume, and a later call would also cancel the scenery routine
    // started below.
    stopAllRoutines();
    if (SoundSource* s = fireAudio.get()) s->volume = initialVolume;
    if (PlayerController* hero = PlayerController::instance) hero->setEnabled(true);
    if (auto* shake = engine().service<CameraShake>(); shake && shaker) shake->fadeOut(shaker, 0);
    shaker = {};
    if (ParticleSystem* ps = m_particleSystem.get()) ps->startColor = Color{startColor.r, startColor.g, startColor.b, 1};
    // A chase marked cleared keeps its burnt scenery after a respawn; otherwise the ground comes
    // back and the fire goes.
    startRoutine(cleared ? startFire() : stopFire());
    if (Node* ball = glowBall.get()) ball->setActive(false);
    if (RocketRobot* robot = rocket.get()) {
        robot->node().setActive(false);
        robot->node().setLocalPosition(rocketStartposition);
        // Called after the robot is inactive and back at its recorded place.
        robot->ReSpawned();
    }
    shouldStart = false;
    heroInside_ = false;
    if (Node* ball = glowBall.get()) {
        ball->setLocalPosition(startPosition);
        ball->setLocalScale(initialScale);
        if (Body* body = mRigidbody.get()) body->setVelocity({0, 0});
    }
    if (Node* text = runText.get()) text->setActive(false);
    for (auto& h : startVolumes_)
        if (Node* n = h.get()) n->setActive(true);
    startVolumes_.clear();
    PlayerController::waitBGM = false;
    restoreMusic();
}

void FireBall::StopRunText() {
    if (Node* text = runText.get()) text->setActive(false);
}

namespace {
const eng::Registrar<FireBall> kRegister("FireBall", [](eng::TypeBuilder<FireBall>& t) {
    t.field("rocket", &FireBall::rocket);
    t.field("glowBall", &FireBall::glowBall);
    t.field("impactPoint", &FireBall::impactPoint);
    t.field("soundFade", &FireBall::soundFade);
    t.field("runText", &FireBall::runText);
    t.field("runDissapear", &FireBall::runDissapear);
    t.field("ExtiniguishTime", &FireBall::ExtiniguishTime);
    t.field("ExplosionScaleTime", &FireBall::ExplosionScaleTime);
    t.field("shakeMagnitude", &FireBall::shakeMagnitude);
    t.field("shakeRoughness", &FireBall::shakeRoughness);
    t.field("lastGround", &FireBall::lastGround);
    t.field("fire", &FireBall::fire);
    t.field("cleared", &FireBall::cleared);
    t.op("StartIt", &FireBall::StartIt);
    t.op("Extinguish", &FireBall::Extinguish);
    t.op("Respawned", &FireBall::Respawned);
    t.op("StopRunText", &FireBall::StopRunText);
});
}  // namespace
