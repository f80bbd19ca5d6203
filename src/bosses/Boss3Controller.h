// The jumping boss of the icicle cave. It stands beside a row of hanging icicles
// (IcicleBossController) and jumps straight up every `jumpTime` seconds; each landing shakes the
// camera and brings an icicle down from the row (two in the third round, the second half a
// second after the first). After `Round1Icicle`, `Round2Icicle` or `Round3Icicle` landings in its
// round, the landing brings down the purple icicle instead and the boss stands still: the purple
// icicle sticks in the floor, and a hero who kicks it toward the boss sends it flying into it. A
// hit costs one of three health, makes the boss blink for `FlickerTime` seconds and then jump
// again, faster; the third hit blows it up and clears the level 2 s later while the hero lives.
// Touching the boss hurts the hero and throws it back (high up when it came down on top).
//
// The boss's object carries this component, a SpriteRenderer, a dynamic Body (gravity moves it),
// an Animator (float "normalized", bool "jump", trigger "hurt"), a SoundSource and a
// ResetOnRespawn. Its object's position is its body's centre: a hero below it is thrown
// sideways, a hero above it is thrown up. Times are scaled seconds.
#pragma once
#include <vector>

#include "bosses/BossBarPace.h"
#include "platform/content/Template.h"
#include "platform/core/GameComponent.h"

namespace eng {
class Animator;
class Body;
class SoundClip;
class SoundSource;
class SpriteRenderer;
}  // namespace eng

class IcicleBossController;
class LevelManager;
class PlayerController;

class Boss3Controller : public eng::Component {
public:
    // The boss health bar: frames "HealthbarE/Healthbar01".."42", the ratio over a constant 3.
    static constexpr int kBarFrames = BossBarPace::kFrames;
    static constexpr float kBarHealth = 3;
    static constexpr float kShortestJumpTime = 0.86f;  // seconds; damage never makes it shorter

    // ---- content fields, with their defaults ----------------------------------------------
    int healthCount = 0;                  // maxHealth at start and respawn
    float lerpvalue = 0.1f;               // health ratio the bar slides to
    int spritenmber = 0;                  // bar frame shown, 1..42
    int maxHealth = 3;
    eng::Handle<eng::Node> enemyHealthBar;
    float healthbarSpeed = 42;            // bar frames per second
    float jumpTime = 5;                   // seconds between jumps; lowered by damage
    float damageSpeedMultiplier = 2;      // how strongly damage shortens jumpTime
    float Round1Icicle = 0, Round2Icicle = 0, Round3Icicle = 0;  // landings before the purple icicle
    float rocks = 0;                      // landings since the last purple icicle
    int round = 1;                        // 1 + hits taken
    eng::Color flickerColor1{1, 1, 1, 0};
    float JumpSpeed = 0;                  // upward speed of a jump, units per second
    float FlickerSpeed = 0.1f;            // longest blink interval, seconds
    float FlickerTime = 3;                // length of the blink, seconds
    eng::SoundClip* jumpSound = nullptr;
    eng::SoundClip* landSound = nullptr;
    eng::SoundClip* hurtSound = nullptr;
    eng::Template* deathExplosion = nullptr;
    float shakeMagnitude = 5, shakeRoughness = 4, shakeTime = 1;  // the landing's shake; shakeTime in seconds

    // ---- run-time state ---------------------------------------------------------------------
    eng::Handle<LevelManager> levelManager;
    eng::Handle<eng::SpriteRenderer> spriteRenderer;
    eng::Color myColor;
    eng::Handle<eng::Body> m_rigidbody;
    eng::Handle<eng::Animator> m_animator;
    eng::Handle<eng::SoundSource> sound;
    eng::Handle<PlayerController> playerController;
    float countColor = 0, flicking = 0, flickingTime = 0;
    bool stopFlicker = false;
    float initialJumptime = 0;            // jumpTime of the fight's start
    eng::Handle<IcicleBossController> IcicleBoss;
    float normalizedTime = 0;             // the jump's progress as last given to the animation
    bool onceZeroed = false;
    bool watchGround = false;             // in the air: the next touch of the ground is a landing

    // The boss is blinking: its touch does not hurt the hero.
    bool dontHurt() const { return dontHurt_; }

    // The boss of the scene (set when its object is enabled, cleared when it goes), and whether
    // its jump cycle is paused or over: the purple icicle is waiting to be kicked, the boss is
    // beaten, or the hero's health is 0.
    static Boss3Controller* instance;
    static bool isDead;

    // ---- operations ---------------------------------------------------------------------------
    // Jumps now when on the ground and restarts the jump cycle: the next jump jumpTime later.
    // Ignored while the boss's object is inactive (beaten).
    void JumpNow();
    // Starts the jump cycle: the first jump jumpTime seconds later.
    void StartNow();
    // The second icicle of a third-round landing.
    void ScndFall();
    // The level clear by this boss's name, unless the hero has died meanwhile.
    void LevelCleared();
    // The respawn hook (ResetOnRespawn): full health, round 1, the start's jump time, and the
    // jump cycle again a second later.
    void Respawned();

    // Whether the jump cycle, the blink or the bar animation routine is running.
    bool jumping() const { return isRunning(jump_); }
    bool blinking() const { return isRunning(flicker_); }
    bool barRunning() const { return isRunning(bar_); }

    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void onContactBegin(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    void jump();
    void startJumping();
    void land();
    void hurtHero();
    void takeHit();
    void startBlink();
    void endBlink();
    void restoreColors();
    bool heroAlive() const;
    PlayerController* hero() const;
    eng::Routine jumpRoutine();
    eng::Routine barRoutine();
    eng::Routine flickerRoutine();

    bool dontHurt_ = false;
    bool initialTaken_ = false;
    eng::RoutineId jump_{}, bar_{}, flicker_{};
    eng::Handle<eng::Node> lastHitBy_;  // one kicked icicle counts once, whichever collider it met
    // The other sprites of the boss with their own colours, given back after a blink.
    std::vector<std::pair<eng::Handle<eng::SpriteRenderer>, eng::Color>> otherColors_;
};
