/*
 * Keeps a list of running shakes and turns it into one camera offset per frame. startShake and
 * shakeOnce append to the list; afterLateFrame drives the rest. There update moves strengths and
 * noise positions on and erases finished shakes, sum rebuilds the offset from those left, and
 * applyToCamera hands it to the main camera. Ending shakes outside update calls sum as well, so
 * the stored offset matches the list.
 */
#include "platform/animation/CameraShake.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Noise.h"

namespace eng {

namespace {
const SystemRegistrar<CameraShake> kRegister(45);

// Rows of the noise plane, one per moving axis, far enough apart not to echo each other.
constexpr float kRowX = 0.5f, kRowY = 17.5f, kRowRotation = 41.5f;
}  // namespace

CameraShake::CameraShake(Engine& engine) : engine_(engine) { engine.provide<CameraShake>(this); }

ShakeHandle CameraShake::startShake(float magnitude, float roughness, float fadeInSeconds) {
    Shake s;
    s.id = nextId_++;
    s.magnitude = magnitude;
    s.roughness = roughness;
    s.fadeIn = std::max(fadeInSeconds, 0.0f);
    s.sustain = true;
    // A shake without a fade-in starts at full strength, so update's division by fadeIn is reached
    // only when fadeIn is positive.
    s.strength = s.fadeIn > 0 ? 0.0f : 1.0f;
    // Each shake starts at its own place along the noise so two shakes do not move in step.
    s.tick = float(s.id % 97u) * 7.31f;
    shakes_.push_back(s);
    return {s.id};
}

ShakeHandle CameraShake::shakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
    ShakeHandle h = startShake(magnitude, roughness, fadeInSeconds);
    // startShake has just pushed this shake, so it is the last element.
    Shake& s = shakes_.back();
    s.sustain = false;
    s.fadeOut = std::max(fadeOutSeconds, 0.0f);
    return h;
}

void CameraShake::fadeOut(ShakeHandle handle, float seconds) {
    auto it = std::find_if(shakes_.begin(), shakes_.end(), [&](const Shake& s) { return s.id == handle.id; });
    if (!handle || it == shakes_.end()) return;
    if (seconds <= 0) {
        shakes_.erase(it);
        sum();
        return;
    }
    it->sustain = false;
    it->fadingOut = true;
    it->fadeOut = seconds;
}

bool CameraShake::isShaking(ShakeHandle handle) const {
    return handle && std::any_of(shakes_.begin(), shakes_.end(), [&](const Shake& s) { return s.id == handle.id; });
}

void CameraShake::stopAll() {
    shakes_.clear();
    sum();
}

void CameraShake::update(float seconds) {
    // A zero step leaves the last offset standing, so a paused game holds the picture where it
    // was.
    if (seconds <= 0) return;
    for (Shake& s : shakes_) {
        if (!s.fadingOut && s.strength < 1) {
            s.strength = std::min(1.0f, s.strength + seconds / s.fadeIn);
        } else if (!s.fadingOut && !s.sustain) {
            // Reached on the first update that finds a one-off shake at full strength. Its fade
            // begins in that same step: with fadeOut 1 and a 0.25 s frame, strength goes from 1 to
            // 0.75.
            s.fadingOut = true;
        }
        if (s.fadingOut) s.strength = s.fadeOut > 0 ? s.strength - seconds / s.fadeOut : 0.0f;
        s.tick += seconds * s.roughness;
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(), [](const Shake& s) { return s.fadingOut && s.strength <= 0; }),
                  shakes_.end());
    sum();
}

void CameraShake::sum() {
    offset_ = {};
    rotation_ = 0;
    for (const Shake& s : shakes_) {
        float amount = s.magnitude * s.strength;
        offset_.x += gradientNoise(s.tick, kRowX) * amount * positionInfluence.x;
        offset_.y += gradientNoise(s.tick, kRowY) * amount * positionInfluence.y;
        rotation_ += gradientNoise(s.tick, kRowRotation) * amount * rotationInfluence;
    }
}

void CameraShake::afterLateFrame() {
    update(engine_.time().deltaTime());
    applyToCamera();
}

// The camera draws without rotation, so only the translation reaches the picture.
void CameraShake::applyToCamera() {
    if (Camera* c = Camera::main()) c->setShakeOffset(offset_);
}

}  // namespace eng
