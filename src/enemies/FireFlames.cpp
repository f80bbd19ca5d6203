/*
 * Runs a flame jet's cycle as one coroutine: warning puff, blaze, die-down, then either a fresh
 * coroutine or a halt that sets readyToGo for the group. Its pace comes from live particle counts
 * as well as timers, so the steps wait on what the particle systems really hold. The touch
 * handlers share those systems: a shielded touch switches emission off, which the waits take as
 * finished, so the running cycle still reaches its end. onStart must gather the systems and their
 * targets before any cycle begins.
 */
#include "enemies/FireFlames.h"

#include "platform/core/Engine.h"
#include "enemies/FireGroup.h"
#include "level/DamageRules.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace eng;

namespace {
// Targets must not exceed this limit: a count held below its target would keep the closing wait of
// the cycle from ending.
constexpr int kBlazeLimit = 1000;   // particle limit of a system while it burns
constexpr int kWarningShare = 5;    // the warning burst is a fifth of the target
constexpr int kSnuffedShare = 10;   // a shield snuffs the flame to a tenth of the target
}  // namespace

void FireFlames::onStart() {
    particleSystem.clear();
    myMaxs.clear();
    // The two lists are filled in step, so index i names the same system in both. The rate is cut
    // to a whole number: 12.7 gives a target of 12.
    for (ParticleSystem* ps : node().getAllInChildren<ParticleSystem>(true)) {
        particleSystem.emplace_back(ps);
        myMaxs.push_back(int(ps->rateOverTime));
        log::info(std::to_string(myMaxs.back()));
    }
    isGrouped = node().getInParent<FireGroup>() != nullptr;
    collider = node().getInChildren<Collider>(true);
    if (Collider* c = collider.get()) c->setEnabled(false);
    theLevelManager = engine().findFirst<LevelManager>();
    aSource = get<SoundSource>();
    smallFlameSound = engine().resources().load<SoundClip>("Sounds/small-flame");
    longFlameSound = engine().resources().load<SoundClip>("Sounds/long-flame");
    if (SoundSource* s = aSource.get()) {
        s->playOnEnable = false;
        s->clip = longFlameSound;
    }
    invoke("startFire", startTime);
}

void FireFlames::startFire() { startRoutine(FireChant(true)); }

void FireFlames::fireUp() {
    readyToGo = false;
    startRoutine(FireChant(false));
}

// Despite the name, true means that no system is both emitting and short of its share. With a
// target of 50, divisor 5 asks for 10 particles and divisor 1 for all 50. A system that is gone or
// has emission off never holds the wait up, which lets a snuffed flame finish its cycle.
bool FireFlames::belowTargetsStopped(int divisor) const {
    for (size_t i = 0; i < particleSystem.size(); ++i) {
        ParticleSystem* ps = particleSystem[i].get();
        if (ps && ps->particleCount() < myMaxs[i] / divisor && ps->emissionEnabled) return false;
    }
    return true;
}

Routine FireFlames::FireChant(bool frst) {
    elapsed_ = 0;
    co_await wait(frst ? 0 : interval);

    if (SoundSource* s = aSource.get(); s && smallFlameSound) s->playOneShot(smallFlameSound);
    for (size_t i = 0; i < particleSystem.size(); ++i)
        if (ParticleSystem* ps = particleSystem[i].get()) {
            // The limit is raised again each cycle because a shielded touch may have cut it to a
            // tenth of the target.
            ps->maxParticles = kBlazeLimit;
            ps->emit(myMaxs[i] / kWarningShare);
        }

    // The warning puff lasts until the systems are full or `delay` has passed.
    for (;;) {
        elapsed_ += engine().time().deltaTime();
        bool full = true;
        for (size_t i = 0; i < particleSystem.size(); ++i) {
            ParticleSystem* ps = particleSystem[i].get();
            // An empty system counts as full. A target of 4 puffs 4 / 5 = 0 particles, and without
            // the zero test it would hold the warning for the whole delay.
            if (ps && ps->particleCount() > 0 && ps->particleCount() < myMaxs[i]) full = false;
        }
        if (elapsed_ >= delay || full) break;
        co_await nextFrame();
    }

    for (auto& h : particleSystem)
        if (ParticleSystem* ps = h.get()) {
            // Emission was switched off at the end of the last cycle or by the shield, so each
            // blaze must switch it on again.
            ps->emissionEnabled = true;
            ps->play();
        }
    co_await waitUntil([this] { return belowTargetsStopped(kWarningShare); });

    // The flame starts to hurt only once the systems hold a fifth of their targets, so the warning
    // puff itself is harmless.
    if (Collider* c = collider.get()) c->setEnabled(true);
    // A hero standing still has fallen asleep, and a sleeping body notices no new touch: the
    // flame flaring up around it must still burn.
    if (PlayerController* hero = PlayerController::instance; hero && hero->body()) hero->body()->wakeUp();
    if (SoundSource* s = aSource.get()) s->play();
    co_await wait(secondFlameTime);

    co_await waitUntil([this] { return belowTargetsStopped(1); });
    for (auto& h : particleSystem)
        if (ParticleSystem* ps = h.get()) ps->emissionEnabled = false;

    if (SoundSource* s = aSource.get()) s->stop();
    if (Collider* c = collider.get()) c->setEnabled(false);

    // A grouped jet stops here with no routine running; FireGroup clears the flag and starts the
    // next cycle.
    if (isGrouped) {
        readyToGo = true;
        co_return;
    }
    startRoutine(FireChant(false));
}

// Solid and trigger colliders both end up here. The lowered limit lasts until the next cycle
// raises it, and the return keeps a shielded hero from being hurt.
void FireFlames::touched(const Contact& c) {
    if (!damage::isHero(c)) return;
    if (damage::heroShielded()) {
        for (size_t i = 0; i < particleSystem.size(); ++i)
            if (ParticleSystem* ps = particleSystem[i].get()) {
                ps->emissionEnabled = false;
                ps->maxParticles = myMaxs[i] / kSnuffedShare;
            }
        return;
    }
    damage::hurtHero(theLevelManager.get(), damageToGive);
}

void FireFlames::onContactBegin(const Contact& c) { touched(c); }
void FireFlames::onTriggerEnter(const Contact& c) { touched(c); }

namespace {
const eng::Registrar<FireFlames> kRegister("FireFlames", [](eng::TypeBuilder<FireFlames>& t) {
    t.field("startTime", &FireFlames::startTime);
    t.field("interval", &FireFlames::interval);
    t.field("delay", &FireFlames::delay);
    t.field("secondFlameTime", &FireFlames::secondFlameTime);
    t.field("damageToGive", &FireFlames::damageToGive);
    t.op("startFire", &FireFlames::startFire);
    t.op("fireUp", &FireFlames::fireUp);
});
}  // namespace
