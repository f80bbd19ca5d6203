// The fire chase, once per level. The hero entering a volume tagged "GlowBall" calls StartIt:
// the robot flies left and drops its rocket at "DropPoint"; where the rocket meets the ground
// the glow ball bursts out (camera shake, warning text, level music off), grows to full size
// and rolls after the hero, faster when far behind. Touching it ends the hero's life at once.
// At the object named "ExtinguishPoint" the ball stops and fades out, and the `lastGround`
// scenery gives way to the `fire` scenery. A death resets everything (Respawned).
//
// The FireBall sits on a parent of the glow ball, never on it: hiding the ball must not stop
// the chase's own routines.
#pragma once
#include <vector>

#include "platform/animation/CameraShake.h"
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
class Collider;
class ParticleSystem;
class SoundSource;
}  // namespace eng
class RocketRobot;

class FireBall : public eng::Component {
public:
    // The fireball that started last (read by the hero and by checkpoints).
    static FireBall* instance;

    // ---- content fields ----------------------------------------------------------------
    eng::Handle<RocketRobot> rocket;     // the robot that carries the rocket
    eng::Handle<eng::Node> glowBall;     // the ball: Body, ParticleSystem, SoundSource, trigger
    eng::Handle<eng::Node> impactPoint;  // where on the ball the distance to the hero counts from
    float soundFade = 1;                 // fire volume lost per second of fading
    eng::Handle<eng::Node> runText;      // the warning; may be empty
    float runDissapear = 5;              // seconds the warning shows
    float ExtiniguishTime = 2;           // seconds of the fade
    float ExplosionScaleTime = 1;        // seconds to grow to full size
    float shakeMagnitude = 5;
    float shakeRoughness = 4;
    std::vector<eng::Handle<eng::Node>> lastGround;  // scenery before the ball goes out
    std::vector<eng::Handle<eng::Node>> fire;        // scenery after
    bool cleared = false;                // a checkpoint past the chase was passed

    // ---- run-time state ----------------------------------------------------------------
    eng::Handle<eng::Body> mRigidbody;
    eng::Handle<eng::SoundSource> fireAudio;
    eng::Handle<eng::ParticleSystem> m_particleSystem;
    eng::Handle<eng::Collider> glowCollider;
    bool shouldStart = false;            // the chase is running
    eng::Vec3 initialScale{1, 1, 1}, startPosition, rocketStartposition;
    eng::Color startColor;
    float initialVolume = 1;
    float a = 1;                         // the particles' opacity during the fade
    eng::ShakeHandle shaker;

    // Sends the robot on its way.
    void StartIt();
    // The rocket met the ground at a world position: the ball bursts out there.
    void RocketDestroyed(eng::Vec3 atPos);
    // Stops the ball and fades it out; the scenery switches to `fire`.
    void Extinguish();
    // Back to waiting, scenery by `cleared` (the level manager's respawn).
    void Respawned();
    // Hides the warning (a delayed call).
    void StopRunText();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    eng::Routine growBigger();
    eng::Routine startFire();
    eng::Routine stopFire();
    eng::Routine Stoped();
    void showScenery(bool afterFire);
    void catchHero();
    void restoreMusic();
    void collectStartVolumes(eng::Node& n);
    bool heroInside_ = false;
    std::vector<eng::Handle<eng::Node>> startVolumes_;  // switched off by StartIt
};
