// Camera shake: any number of shakes at once, each a smooth noise motion whose strength fades
// in, may hold, and fades out. After the late-frame hooks their sum becomes the main camera's
// shake offset, drawn on top of wherever the camera rig put the camera; the camera's own
// position is never changed, so game code never sees the shake in it.
//
//   auto* shake = engine.service<eng::CameraShake>();
//   ShakeHandle h = shake->startShake(5, 4, 0);  // hold until faded out
//   shake->fadeOut(h, 1);                        // over one second
//   shake->shakeOnce(5, 4, 0, 1);                // a single bump
//
// Magnitude is a strength (about positionInfluence world units of motion per unit, and
// rotationInfluence degrees), roughness how fast the motion wanders (noise cells per second).
// Shakes run on scaled time: they freeze while the game is paused.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace eng {

class Engine;

// Names one running shake; empty (id 0) when none was started.
struct ShakeHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const ShakeHandle&) const = default;
};

class CameraShake : public System {
public:
    explicit CameraShake(Engine& engine);

    // A shake that reaches full strength after fadeInSeconds (0: at once) and holds there
    // until fadeOut is called.
    ShakeHandle startShake(float magnitude, float roughness, float fadeInSeconds);
    // A shake that fades in, then at once fades out over fadeOutSeconds, and ends by itself.
    ShakeHandle shakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
    // Fades a running shake out from its current strength over the given seconds; 0 ends it
    // now. An ended or empty handle is ignored.
    void fadeOut(ShakeHandle handle, float seconds);
    bool isShaking(ShakeHandle handle) const;
    int activeShakeCount() const { return int(shakes_.size()); }
    // Ends every shake now (scene loads do this).
    void stopAll();

    // The offset of the current frame: a world translation and a z rotation in degrees.
    Vec3 positionOffset() const { return offset_; }
    float rotationOffset() const { return rotation_; }

    // Movement per unit of magnitude at full strength.
    Vec3 positionInfluence{0.15f, 0.15f, 0.0f};
    float rotationInfluence = 0.5f;

    // Moves every shake on by a frame of scaled seconds and sums their offsets.
    void update(float seconds);

    void afterLateFrame() override;
    void sceneUnloading() override { stopAll(); }

private:
    struct Shake {
        uint32_t id = 0;
        float magnitude = 0, roughness = 0;
        float fadeIn = 0, fadeOut = 0;
        float strength = 0;  // 0..1
        bool sustain = false;
        bool fadingOut = false;
        float tick = 0;  // position along the noise
    };

    void sum();
    void applyToCamera();

    Engine& engine_;
    std::vector<Shake> shakes_;
    uint32_t nextId_ = 1;
    Vec3 offset_;
    float rotation_ = 0;
};

}  // namespace eng
