/*
 * Cycles a platform through waiting, falling and flying home. Delayed calls drive the first half:
 * drop schedules DropPlatform, which schedules GetPlatformBack. From there onFrame moves the
 * platform until it is level with its recorded start, and platformMovingBack blocks new drops
 * meanwhile.
 */
#include "level/ReturningPlatform.h"

#include "platform/core/Engine.h"

namespace {
constexpr float kDropDelay = 0.5f;     // seconds between standing on it and the fall
constexpr float kFallTime = 2.0f;      // seconds of falling before it comes back
constexpr float kReturnSpeed = 5.0f;   // units per second on the way home
const char* const kFallSoundPath = "Sounds/platform-fall";
}  // namespace

void ReturningPlatform::onCreate() {
    rb = get<eng::Body>();
    if (!rb) eng::log::error(node().path() + ": ReturningPlatform needs a Body on its object");
    initialPosition = node().position().xy();
    std::string err;
    fallSound = engine().resources().load<eng::SoundClip>(kFallSoundPath, &err);
    if (!fallSound) eng::log::error(node().path() + ": ReturningPlatform: " + err);
    auto* src = node().add<eng::SoundSource>();
    src->playOnEnable = false;
    asource = src;
}

void ReturningPlatform::drop() {
    // The string names an op registered at the end of the file, so the two must be renamed
    // together.
    if (!platformMovingBack) invoke("DropPlatform", kDropDelay);
}

void ReturningPlatform::DropPlatform() {
    // Several drops can be queued before the first one runs; soundOnce lets only the first of them
    // play the sound, until GetPlatformBack clears it.
    if (!soundOnce && asource && fallSound) asource->playOneShot(fallSound);
    soundOnce = true;
    if (rb) rb->setBodyType(eng::BodyType::Dynamic);
    invoke("GetPlatformBack", kFallTime);
}

void ReturningPlatform::GetPlatformBack() {
    soundOnce = false;
    if (rb) {
        // A kinematic body keeps moving at its velocity, so the falling speed has to be cleared.
        rb->setVelocity({0, 0});
        rb->setBodyType(eng::BodyType::Kinematic);
    }
    platformMovingBack = true;
}

void ReturningPlatform::onFrame() {
    if (platformMovingBack) {
        // At 5 units per second a platform 10 units down needs 2 seconds. moveTowards never
        // overshoots and ends exactly on the target, which the exact comparison of y below relies
        // on.
        eng::Vec3 to = eng::Vec3::moveTowards(eng::Vec3(node().position().xy()), eng::Vec3(initialPosition),
                                              kReturnSpeed * engine().time().deltaTime());
        node().setPosition(to);
    }
    if (node().position().y == initialPosition.y) platformMovingBack = false;
}

namespace {
const eng::Registrar<ReturningPlatform> kRegister("ReturningPlatform", [](eng::TypeBuilder<ReturningPlatform>& t) {
    t.field("rb", &ReturningPlatform::rb);
    t.field("initialPosition", &ReturningPlatform::initialPosition);
    t.field("platformMovingBack", &ReturningPlatform::platformMovingBack);
    t.field("asource", &ReturningPlatform::asource);
    t.field("fallSound", &ReturningPlatform::fallSound);
    t.field("soundOnce", &ReturningPlatform::soundOnce);
    t.op("drop", &ReturningPlatform::drop);
    t.op("DropPlatform", &ReturningPlatform::DropPlatform);
    t.op("GetPlatformBack", &ReturningPlatform::GetPlatformBack);
});
}  // namespace
