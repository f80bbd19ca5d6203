// One boss fight of a boss level, for two characters told apart by the content:
//
// - the bomb carrier (`Bomb` set): flies a patrol between `startPoint` and `endPoint`, bobbing
//   0.4 units either side of its start height, and drops a bomb every `fireTime` seconds. The
//   hero hurts it by touching it while its shield is down; bumping into it also hurts the hero.
// - the stone thrower (`Bomb` empty): stands and throws, its looping throw animation calling
//   GetStone (pick-up) and DropStone (release) while its arm (`yetiArm`) swings. Most stones are
//   red (`RedStone`); now and then a blue one (`BlueStone`, tagged "PurpleStone") comes, which the
//   kicking hero sends back; a kicked-back stone ("ReboundStone") that hits the boss hurts it.
//
// Both: a health bar of 42 frames ("HealthbarE/Healthbar01".."42") on `enemyHealthBar`, a shield
// that goes up for `ShieldOnTime` and down for `shieldOfftime` seconds, a blink of `FlickerTime`
// seconds after each hit (the hurt picture `hurtDummy` in the boss's place), faster attacks as
// health falls, a defeat by explosion or by a tumble off the stage (`fallOnDeath`), the level
// clear 2 s later (4 s after a tumble) while the hero lives, and a reset when the hero respawns.
//
// The boss's object carries this component, a SpriteRenderer, a Body, an Animator and a
// ResetOnRespawn; the stone thrower a SplineWalker too. `Shield`, `startPoint` and `endPoint`
// are required (a load without them logs one error and the boss stays idle). Times are scaled
// seconds: everything stops while the game is paused.
#pragma once
#include <string>

#include "bosses/BossBarPace.h"
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

namespace eng {
class Animator;
class Body;
class Collider;
class SoundClip;
class SoundSource;
class SpriteRenderer;
}  // namespace eng

class LevelManager;
class PlayerController;
class SplineWalker;

class BossController : public eng::Component {
public:
    // Frames of the boss health bar, and the health the bar's ratio divides by (always 3,
    // whatever `maxHealth` is: a boss of more health shows a full bar for its first hits).
    static constexpr int kBarFrames = BossBarPace::kFrames;
    static constexpr float kBarHealth = 3;

    // ---- content fields, with their defaults ----------------------------------------------
    int healthCount = 0;                 // set to maxHealth at start and respawn
    float moveSpeedMultiplier = 2;       // patrol speed-up at health 1
    float upDwnSpeedMultiplier = 2;      // bobbing speed-up at health 1
    float moveSpeed = 0;                 // patrol speed, units per second
    float upDownSpeed = 0;               // bobbing speed, units per second
    float BounceSpeed = 2;               // units per second while pushed back by a hit
    float Bounce = 0.7f;                 // factor of the push-back's early end
    float lerpvalue = 0.1f;              // health ratio the bar slides to
    int spritenmber = 0;                 // bar frame shown, 1..42
    int maxHealth = 3;
    eng::Handle<eng::Node> Shield;       // sprite and sound source; required
    eng::Handle<eng::Node> enemyHealthBar;
    float healthbarSpeed = 42;           // bar frames per second
    float fireSpeed = 30;                // impulse of a dropped bomb or thrown stone, N s
    float fireTime = 5;                  // seconds between bomb drops; lowered by damage
    float damageSpeedMultiplier = 2;
    float soundFadeStartTime = 7;        // shield seconds after which its hum fades
    float soundFadeSpeed = 1;
    float FlickerSpeed = 0.1f;           // longest blink interval, seconds
    float FlickerTime = 3;               // length of the blink, seconds
    bool fallOnDeath = false;            // tumble off the stage instead of exploding
    eng::Handle<eng::Node> hurtDummy;    // shown in the boss's place while it blinks; may be empty
    float Round1Stone = 0, Round2Stone = 0, Round3Stone = 0;  // blue-stone thresholds per round
    float rocks = 0;                     // stones thrown since the last blue one
    int round = 1;                       // 1 + kicked-back stones that hit
    eng::Color flickerColor1{1, 1, 1, 0};
    float ShieldOnTime = 20;             // seconds up per cycle; 0 or less: no shield
    float shieldOfftime = 5;             // seconds down per cycle
    eng::Template* Bomb = nullptr;       // set: the bomb carrier
    eng::SoundClip* hurtSound = nullptr;
    eng::Template* RedStone = nullptr;
    eng::Template* BlueStone = nullptr;
    eng::Handle<eng::Node> bombPosition; // where stones appear
    eng::Template* deathExplosion = nullptr;
    float bounceForce = 0;               // speed the hero bounces off the boss at
    float targetRot = -145.431f;         // the arm's wind-back angle, degrees
    eng::Handle<eng::Node> yetiArm;      // the swinging arm; may be empty
    float startDelay = 3;                // seconds from start or respawn to the first throw
    bool shouldMove = false;             // patrols, bobs and is pushed back
    eng::Handle<eng::Node> startPoint, endPoint;  // the patrol's ends; required

    // ---- run-time state ---------------------------------------------------------------------
    eng::Handle<eng::Body> rocket;               // the projectile held or last released
    eng::Handle<eng::Collider> rocketCollder;
    // The bomb's hold point in the boss's space: (0, 0) unless the content hangs it lower, so
    // that the bomb shows below the carrier instead of behind it.
    eng::Vec3 startPosition;
    eng::Handle<eng::SoundSource> audioSource;   // the held projectile's own
    eng::Handle<LevelManager> levelManager;
    float shieldtime = 0;                        // seconds into the shield cycle
    float initialFiretime = 0, initialMoveSpeed = 0, initialUpSpeed = 0;
    eng::Handle<eng::SoundSource> sounds;        // the main camera's, for hurtSound
    bool dontHurt = false;                       // from a hit until its blink ends
    eng::Handle<eng::SpriteRenderer> spriteRenderer;
    eng::Color myColor;
    bool attacked = false;                       // a hit landed: shield cycle and contacts hold
    float attackTime = 0;                        // seconds spent attacked, never reset
    bool stopedAnim = true;                      // the throw animation is stopped
    bool onceZeroed = false;
    eng::Handle<PlayerController> playerController;
    eng::Color retainColor;                      // the held projectile's colour
    bool dead = false;                           // the hero died: bombs stop
    float countColor = 0, flicking = 0, flickingTime = 0;
    bool stopFlicker = false;
    bool shielding = false;                      // the shield's end blink runs
    float initailvalue = -1;                     // the shield hum's full volume; -1: not taken
    eng::Handle<eng::Node> objectToMove;
    float myY = 0;                               // the bobbing centre height
    eng::Vec3 currentTarget;
    bool up = false;                             // bobbing down (true) or up
    float waitPushed = 0;                        // seconds of push-back left
    bool pushedBack = false;                     // the push-back goes toward -x
    eng::Vec2 pushedTo;
    bool left = false;                           // patrol toward +x (true) or -x

    // ---- operations ---------------------------------------------------------------------------
    // A hit on the boss: push-back, hurt sound, one health less; the defeat at 0, else the
    // speed-up and the blink. The H key calls it too.
    void HurtBoss();
    // The respawn hook (ResetOnRespawn): full health, start speeds, the throw cycle again after
    // startDelay, and no pending level clear.
    void Respawned();
    // The level clear by this boss's name, unless the hero has died meanwhile.
    void LevelCleared();
    // The throw cycle: start (taking a bomb; with check false the bomb carrier keeps its
    // cycle as it is), stop (the held projectile falls away), and the throw animation's
    // pick-up and release events.
    void StartNow();
    void StartNow(bool check);
    void StopThrow();
    void GetStone();
    void DropStone();
    // Shows the hurt picture in the boss's place (true) or the boss and its arm again.
    void hurtStateTransition(bool hurt);

    // Whether the blink, the shield flicker or the bar animation routine is running.
    bool blinking() const { return isRunning(flicker_); }
    bool barRunning() const { return isRunning(bar_); }
    // The bar sprite path of a frame: "HealthbarE/Healthbar07" for 7.
    static std::string barSpritePath(int frame);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(const eng::Contact& c) override;
    void onContactBegin(const eng::Contact& c) override;

private:
    eng::Animator* anim() const;
    void setOnAllAnimators(const char* parameter, bool value);
    void setOnAllAnimators(const char* parameter, float value);
    float throwPhase() const;
    void pushBackFrom(const eng::Node& hero);
    void speedUp();
    void startBlink();
    void endBlink();
    void restoreColors();
    void defeat(bool drainOnce);
    void shieldCycle();
    void swingArm();
    void restArm();
    void bob(float dx, float dt);
    void GetBomb();
    void cancelDrop();
    bool heroAlive() const;
    eng::Node* hero() const;
    eng::Routine barRoutine();
    eng::Routine flickerRoutine();
    eng::Routine shieldFlickerRoutine();
    eng::Routine fallOff();
    eng::Routine LoadBomb();
    eng::Routine DropBomb();
    eng::Routine moveToPoint(eng::Handle<eng::Body> watchMe);

    eng::RoutineId bar_{}, flicker_{}, drop_{}, load_{};
    bool ready_ = false;  // the required fields were found at start
};
