// A rocket launcher: fires one rocket at a time on a steady rhythm of real seconds (so it keeps
// its beat through a pause), and loads a new one only once the last is gone.
//
// The rocket is a child object with a Body, a Collider, its own SoundSource and a first child
// that shows while it flies (its flame). Whatever deactivates the rocket (its HurtPlayer on a
// hit, an Explosion volume) sends it back for reloading. The rocket flies along its reversed
// right axis; it counts as out of the launcher once its local x is below -2.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
class Collider;
class SoundClip;
class SoundSource;
}  // namespace eng

class Rocket : public eng::Component {
public:
    // ---- content fields ----------------------------------------------------------------
    float fireSpeed = 30;                 // impulse of a shot, newton-seconds
    float fireTime = 5;                   // one firing cycle, real seconds
    eng::SoundClip* shootingSound = nullptr;  // the warning half a cycle before each shot
    eng::Vec3 startPosition;              // the rocket's local place in the launcher (recorded)

    // ---- run-time state ----------------------------------------------------------------
    eng::Handle<eng::Body> rocket;
    eng::Handle<eng::Collider> rocketCollder;
    eng::Handle<eng::SoundSource> audioSource;  // the launcher's: warning and blast
    eng::Handle<eng::SoundSource> rocketSound;  // the rocket's own
    bool blasted = false;                 // the last rocket is gone; a new one may fly

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    eng::Routine Fire();
    eng::Routine LoadRocket();
    void ResetRocket();
    eng::Node* flame() const;
};
