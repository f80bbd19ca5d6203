#include "enemies/Rocket.h"

#include "platform/core/Engine.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace eng;

namespace {
constexpr float kLeftLauncherX = -2;     // local x past which a fired rocket is free, units
constexpr float kReloadOffset = 1;       // a reloaded rocket reappears this far back, units
constexpr float kReloadStep = 0.1f;      // units slid per reload step
constexpr float kReloadStepTime = 0.05f; // seconds between reload steps (scaled)
constexpr float kSamePlace = 0.00001f;   // positions this close are the same, units
}  // namespace

void Rocket::onCreate() {
    if (!rocket) rocket = node().getInChildren<Body>(true);
    if (Body* r = rocket.get()) startPosition = r->node().localPosition();
}

void Rocket::onEnable() {
    if (!rocket) rocket = node().getInChildren<Body>(true);
    if (!audioSource) audioSource = node().getInChildren<SoundSource>(true);
    Body* r = rocket.get();
    if (!r) {
        log::error("Rocket '" + node().path() + "': field 'rocket': the launcher needs a child with a Body");
        return;
    }
    if (!rocketCollder) rocketCollder = r->node().get<Collider>();
    rocketSound = r->node().get<SoundSource>();
    blasted = true;
    startRoutine(Fire());
}

Node* Rocket::flame() const {
    Body* r = rocket.get();
    return r && r->node().childCount() > 0 ? r->node().child(0) : nullptr;
}

Routine Rocket::Fire() {
    co_await waitReal(fireTime * 0.5f);
    if (SoundSource* s = audioSource.get(); s && shootingSound) s->playOneShot(shootingSound);
    co_await waitReal(fireTime * 0.5f);
    co_await waitUntil([this] { return blasted; });
    Body* r = rocket.get();
    if (!r) co_return;
    if (!r->node().parent()) r->node().setParent(&node());
    blasted = false;
    Vec3 back = r->node().right() * -fireSpeed;
    r->addForce({back.x, back.y}, ForceMode::Impulse);
    if (SoundSource* s = audioSource.get()) s->play();
    if (SoundSource* s = rocketSound.get()) s->play();
    // A rocket hit before it cleared the launcher (a hero at the muzzle) has already been
    // reloaded: the cycle starts over instead of waiting for a rocket that will never leave.
    co_await waitUntil([this] {
        Body* b = rocket.get();
        return !b || blasted || b->node().localPosition().x < kLeftLauncherX;
    });
    r = rocket.get();
    if (!r) co_return;
    if (blasted) {
        startRoutine(Fire());
        co_return;
    }
    if (Node* f = flame()) f->setActive(true);
    r->node().setParent(nullptr);
    if (Collider* c = rocketCollder.get()) c->setEnabled(true);
    startRoutine(Fire());
}

void Rocket::onFrame() {
    Body* r = rocket.get();
    if (!r || r->node().activeSelf()) return;
    if (Node* f = flame()) f->setActive(false);
    blasted = true;
    if (Collider* c = rocketCollder.get()) c->setEnabled(false);
    ResetRocket();
}

void Rocket::ResetRocket() {
    Body* r = rocket.get();
    r->node().setParent(&node());
    r->node().setLocalPosition(startPosition + Vec3{kReloadOffset, 0, 0});
    r->setVelocity({0, 0});
    r->node().setActive(true);
    startRoutine(LoadRocket());
}

Routine Rocket::LoadRocket() {
    for (;;) {
        co_await wait(kReloadStepTime);
        Body* r = rocket.get();
        if (!r || r->node().localPosition().x <= startPosition.x + kSamePlace) co_return;
        r->node().setLocalPosition(r->node().localPosition() + Vec3{-kReloadStep, 0, 0});
    }
}

namespace {
const eng::Registrar<Rocket> kRegister("Rocket", [](eng::TypeBuilder<Rocket>& t) {
    t.field("fireSpeed", &Rocket::fireSpeed);
    t.field("fireTime", &Rocket::fireTime);
    t.field("shootingSound", &Rocket::shootingSound);
    t.field("startPosition", &Rocket::startPosition);
});
}  // namespace
