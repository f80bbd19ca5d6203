// The hero: turns the touch controls into motion of its body, keeps its animation in step,
// raises and times the shield a full health meter gives, and plays its own sounds.
// Contact handling (pickups, checkpoints, platforms, pushers) lives in
// PlayerControllerContacts.cpp; health, damage and respawn belong to LevelManager.
#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/core/GameComponent.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "level/LevelManager.h"

class PlayerController : public eng::Component {
public:
    // The hero of the current scene; set when created and again when started.
    static PlayerController* instance;
    // True while the shield drum plays and the level music must stay off.
    static bool waitBGM;

    // ---- content fields, with their defaults ----------------------------------------------
    bool TestShield = false;          // hold the shield on for good (testing switch)
    float soundFadeStartTime = 7;     // shield seconds after which its sound fades
    float soundFadeSpeed = 1;         // factor of that fade
    bool ignoreInput = false;         // pushed or frozen: no steering, no jumping
    float hurtTime = 0.15f;           // seconds left of the short hurt pose
    float force = 2;                  // multiplier of the push speed
    float distance = 5;               // world units one push carries the hero
    eng::Handle<eng::Node> Shield;    // the shield child; active exactly while the shield is up
    float moveSpeed = 5;              // running speed, units per second
    float bushLowJump = 3;            // jump speed lost while staying in tall grass
    float jumpSpeed = 10;             // current take-off speed, units per second
    eng::Handle<eng::Node> groundCheck;
    float groundCheckRadius = 0.1f;
    eng::LayerMask whatIsGround;
    eng::Handle<eng::Node> stompBox;
    eng::Handle<eng::Node> Attack;    // may be empty
    eng::Handle<eng::SoundSource> jumpSound, landingSound, hurtSound, runningSoundSource;
    eng::SoundClip* runningSound = nullptr;
    eng::SoundClip* grassSound = nullptr;
    eng::SoundClip* shieldDrumSound = nullptr;
    eng::LayerMask caveMaskLeft, caveMaskRight;
    float soundFadeDistance = 5;
    eng::Handle<eng::Node> Kick;      // the kick volume child, may be empty

    // ---- run-time state, read only --------------------------------------------------------
    bool isGrounded() const { return isGrounded_; }
    bool isHurt() const { return isHurt_; }
    bool kicking() const { return kicking_; }
    bool shielding() const { return shielding_; }
    float shieldTime() const { return shieldTime_; }       // seconds the shield has been up
    float moveFactor() const { return moveFactor_; }       // added to moveSpeed (-3 in grass)
    float startJumpSpeed() const { return startJumpSpeed_; }  // take-off speed as the scene set it
    bool playGrassSound() const { return playGrassSound_; }
    bool isJumpingSound() const { return isJumpingSund_; }  // a landing sound is due
    bool fireBalled() const { return fireBalled_; }        // frozen by a glow ball
    bool sliding() const { return slide_; }                // on a slide: the controls do not steer
    // Left of the current push in world units; 100 marks the glow-ball freeze.
    float remainingDistance() const { return remaininigdistance_; }
    // Where the hero comes back after a fall with no checkpoint reached.
    eng::Vec3 respawnPosition() const { return respawnPosition_; }
    eng::Body* body() const { return myRigidbody_.get(); }
    eng::Animator* animator() const { return myAnim_.get(); }
    LevelManager* levelManager() const { return theLevelManager_.get(); }
    // The cave echo and the level's own background sound it ducks (found at start), and that
    // sound's volume at start (-1 before).
    eng::SoundSource* caveSound() const { return caveSound_.get(); }
    eng::SoundSource* backgroundSound() const { return bgSound_.get(); }
    float startVolume() const { return startVolume_; }
    // The shield drum's source: the hero's own SoundSource when it has one (also before the
    // hero starts), else one the hero adds at start.
    eng::SoundSource* shieldAudio() const;

    // ---- run-time changes from the level ----------------------------------------------------
    // The point a fall brings the hero back to (a checkpoint reached).
    void setRespawnPosition(eng::Vec3 p) { respawnPosition_ = p; }
    // The short hurt pose starts or ends (the level manager's damage).
    void setHurt(bool hurt) { isHurt_ = hurt; }
    // Knocked back by a boss: steering stays off until the hero is on the ground again.
    void setPushed() { pushed_ = true; }

    // ---- operations ---------------------------------------------------------------------
    // Caught by a glow ball: the hero stops, falls straight down and freezes where it lands.
    void freezeInGlowBall();
    // One footstep, with a grass rustle in tall grass. Called by the run cycle's events.
    void StepSound();
    // Jumping flag from the vertical velocity; for the jump clip.
    void Jump();
    // Ends the keyboard attack (its volume goes away).
    void EndAttack();
    // Ends the kick 0.2 s (scaled) from now.
    void EndKick();
    // Shows the kick volume with its collider; the kick clip calls it as it starts.
    void ShowKick();
    // Hides the kick volume and clears kicking.
    void ENDDKICK();
    // The two vertical cave probes of this frame.
    void CaveFall();
    // Starts the routine that trims a jump once the hero is back on the ground.
    void LoseJump();
    // Starts the blink of the running-out shield.
    void ShieldFlicker();

    // Facing right (local scale x > 0).
    bool facingRight() const { return node().localScale().x > 0; }
    bool shieldUp() const;

    // Hooks.
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerEnter(const eng::Contact& c) override;
    void onTriggerStay(const eng::Contact& c) override;
    void onTriggerExit(const eng::Contact& c) override;
    void onContactBegin(const eng::Contact& c) override;
    void onContactStay(const eng::Contact& c) override;
    void onContactEnd(const eng::Contact& c) override;

private:
    // Movement and animation (PlayerController.cpp).
    void probeGround();
    void steer(float dt);
    void updateFlags(float dt);
    void caveProbes();
    void caveRay(eng::Vec2 dir, eng::LayerMask mask, bool approach, bool a);
    void groundMasks();
    void handleJump(float dt);
    void updateShield(float dt);
    void setShieldSpritesColor(eng::Color c);
    eng::Vec2 velocity() const;
    void setVelocity(eng::Vec2 v);
    // Contact helpers (PlayerControllerContacts.cpp).
    bool finishContactPasses(const eng::Contact& c) const;
    void spawnPickupEffect(const std::string& path, const eng::Node& at);
    void shieldFromHealth();

    eng::Routine loseJumpRoutine();
    eng::Routine shieldFlickerRoutine();

    eng::Handle<eng::Body> myRigidbody_;
    float startJumpSpeed_ = 10;       // take-off speed as the scene sets it
    bool isGrounded_ = false, isFalling_ = false, isJumping_ = false;
    eng::Handle<eng::Animator> myAnim_;
    eng::Vec3 respawnPosition_;
    eng::Handle<LevelManager> theLevelManager_;
    float moveFactor_ = 0;            // added to moveSpeed while running (-3 in grass)
    float hurtTimeValue_ = 0.15f;
    float shieldTime_ = 0;            // seconds the shield has been up
    bool kicking_ = false;
    bool isHurt_ = false;
    eng::Handle<eng::SoundSource> grassSoundSource_, bgSound_, caveSound_;
    float startVolume_ = -1;          // background volume at start; -1 before start
    eng::Handle<eng::SoundSource> shieldAudio_;
    bool slide_ = false;
    bool pendingSound_ = false;
    float pendingExpire_ = 0;
    bool offtheGround_ = false;
    bool ignoreGround_ = false;
    float remaininigdistance_ = 0;    // left of the current push; 100 marks the glow-ball freeze
    float checkLegit_ = 0;            // signed timer of the landing-sound detector
    bool isJumpingSund_ = false;
    bool pushed_ = false;
    bool shouldJump_ = false;
    float expireJump_ = 0;
    eng::Handle<eng::Collider> lastActive_;
    float initailvalue_ = -1;         // shield sound volume as first seen; -1 until read
    bool shielding_ = false;
    bool soundOnce_ = false;
    bool playGrassSound_ = false;
    bool fireBalled_ = false;
    bool shouldIgnore_ = false;       // standing on a one-way platform
    bool shouldBeZero_ = false;
    bool started_ = false;
    bool jumpedBeforeStep_ = false;  // a jump started and no physics step has run since
};
