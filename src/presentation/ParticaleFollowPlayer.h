// A weather curtain (rain, leaves, snow) that travels with the view: it eases toward a point
// 30 units ahead of the view's right edge, quicker while the hero runs, stretches to the
// view's height, and scales its particles with the camera's zoom. It holds still while the
// hero is dead and is put back at the hero by the respawn reset.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
class Camera;
class ParticleSystem;
}  // namespace eng

class ParticaleFollowPlayer : public eng::Component {
public:
    // ---- content fields ----------------------------------------------------------------
    float idleSpeed = 0.25f;         // catch-up per second, hero still or walking right slowly
    float forwardRunSpeed = 0.5f;    // ... hero moving at 1 unit/s or more
    float backRunSpeed = 0.5f;       // ... hero walking left slowly
    float cameraMultiplier = 1;      // a quarter of the camera's size, taken when enabled
    eng::Handle<eng::Camera> camera; // its size sets cameraMultiplier; empty: the main camera
    float HeightMultiplier = 0.48f;  // vertical scale per unit of visible height
    eng::Handle<eng::Body> player;   // the hero's body; empty: the level's hero
    float intensity = 1;             // multiplies the emission rate

    // ---- run-time state ----------------------------------------------------------------
    eng::Vec3 visibleLower, visibleUpper;  // the main camera's view corners in the world
    float yOffset = 0;
    float visibleWorldWidth = 0;     // the view's height in world units
    eng::Handle<eng::ParticleSystem> RainFallParticleSystem;
    eng::Vec2 initialStartSpeed, initialStartSize;  // low and high constants
    float initialRate = 0;

    // Puts the curtain back at the hero.
    void Respawned();

    void onEnable() override;
    void onFrame() override;

private:
    bool heroAlive() const;
    eng::Body* heroBody() const;
    bool taken_ = false;
};
