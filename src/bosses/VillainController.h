// The villain of the fortress: a boss that stands in its hall and attacks with a set of heavy
// boxes (BoxController moves them, boxHurtPlayer lands, shatters and hurts with each one).
//
// The fight is five rounds; each round is the number of attacks its patterns give. While the
// villain attacks, touching it hurts the hero. The last attack of a round shatters the boxes on
// the floor; then the villain stands open: a touch of its trigger volume or a stomp (`jumped`)
// takes one of its five health, it blinks for `FlickerTime` seconds and the next round starts
// at once, faster from round 3 and again from round 5. The fifth hit defeats it: the bar drains,
// it bursts, and the level clears 2 s later while the hero lives. Bumping into its body hurts
// the hero at any time outside its blink.
//
// The villain's object carries this component, a SpriteRenderer, a Body with a solid collider
// and a trigger collider (the one the hero touches to hurt it), an Animator (bool "attack",
// trigger "hurt"), a SoundSource and a ResetOnRespawn. `boxController` and five
// `roundIntervals` are required (a load without them logs one error and the villain stays idle).
// Times are scaled seconds.
#pragma once
#include <string>
#include <vector>

#include "bosses/BossBarPace.h"
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

namespace eng {
class Animator;
class Body;
class SoundClip;
class SoundSource;
}  // namespace eng

class BoxController;
class LevelManager;

class VillainController : public eng::Component {
public:
    static constexpr int kRounds = 5;
    static constexpr int kBarFrames = BossBarPace::kFrames;

    // The villain of the scene, set when it starts; the boxes reach it through this.
    static VillainController* instance;

    // ---- content fields, with their defaults ----------------------------------------------
    int healthCount = 0;                    // maxHealth at start and respawn
    // Entry r - 1: seconds before each attack of round r after its first, and the boxes' hover
    // time in round r. One entry per round.
    std::vector<float> roundIntervals;
    eng::Handle<BoxController> boxController;
    eng::Handle<eng::Node> particleEffect;  // shown while the villain attacks
    int totalBoxes = 0;                     // taken from boxController at each attack
    float shakeMagnitude = 5;               // the camera shake at the end of an attack
    float shakeRoughness = 4;
    float shakeTime = 1;                    // its fade-out, seconds
    float lerpvalue = 0.1f;                 // health ratio the bar slides to
    int spritenmber = 0;                    // bar frame shown, 1..42
    int maxHealth = 5;
    eng::Handle<eng::Node> enemyHealthBar;
    float healthbarSpeed = 42;              // bar frames per second
    float FlickerSpeed = 0.1f;              // longest blink interval, seconds
    float FlickerTime = 3;                  // length of the blink, seconds
    float countColor = 0, flicking = 0, flickingTime = 0;
    bool stopFlicker = false;
    eng::Color myColor;
    int round = 1;                          // 1..5
    eng::Color flickerColor1{1, 1, 1, 0};
    eng::Handle<LevelManager> levelManager;
    eng::Handle<eng::Animator> m_Anim;
    eng::Handle<eng::Body> rigidbody2D;
    eng::Handle<eng::SoundSource> aSource;
    bool attackinig = false;                // attacking: cannot be hurt, hurts on touch
    bool hurt = false;                      // in its blink
    eng::SoundClip* hurtSound = nullptr;
    bool onceZeroed = false;                // the bar drain was asked for
    eng::Template* deathExplosion = nullptr;
    bool onceCalled = false;                // the end of the current attack was handled

    // ---- operations ---------------------------------------------------------------------------
    // The hero stomped on the villain (StompEnemy): a hit when it is open, harm when it attacks.
    void jumped();
    // The boxes of an attack are down: the next attack after the round's pause, or, when the
    // round's attacks are used up, the villain stands open.
    void StopAttack();
    // The respawn hook (ResetOnRespawn): round 1, full health, the first attack 3 s later.
    void ReSpawned();
    // The level clear by the villain's name, unless the hero has died meanwhile.
    void LevelCleared();
    // Starts the first attack of the fight (delayed call at start and respawn).
    void firstAttack();

    bool ready() const { return ready_; }
    bool blinking() const { return isRunning(flicker_); }
    // The bar sprite path of a frame: "HealthbarE/Healthbar07" for 7.
    static std::string barSpritePath(int frame);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void onTriggerEnter(const eng::Contact& c) override;
    void onContactBegin(const eng::Contact& c) override;

private:
    void Attack();
    void touched();
    void startBlink();
    void endBlink();
    bool heroAlive() const;
    eng::Routine startAttack(bool first);
    eng::Routine barRoutine();
    eng::Routine flickerRoutine();

    eng::RoutineId bar_{}, flicker_{}, attack_{};
    bool ready_ = false;
};
