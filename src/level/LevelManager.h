// One per level: the hero's health, the health meter, coins, the hurt flicker after a hit,
// the death sequence (effect, ghost, transition screen) and the respawn that puts the hero
// back and resets the level's resettable objects. Also drains the boss health bars.
//
// The manager's object must have a child named "Level Background Sound" with a SoundSource.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"

class PlayerController;
class ResetOnRespawn;
class BatTriggerScript;
class UIController;
class Boss3Controller;
class BossController;
class VillainController;

class LevelManager : public eng::Component {
public:
    // Coins collected in the current life; the level clock takes a second off per coin.
    static int coinCount;
    // A full meter: the shield goes up at this health.
    static constexpr int kMaxHealth = 3;
    // Chance in a level (how icicles shake) draws from here: one fixed sequence for each time
    // a level is loaded, so a recorded replay meets the same chances whatever ran before it in
    // the same process.
    static constexpr unsigned kChanceSeed = 2024;
    std::mt19937 chance{kChanceSeed};

    // ---- content fields, with their defaults ----------------------------------------------
    bool BossLevel = false;                   // lives start with 2 health instead of 1
    eng::Handle<PlayerController> thePlayer;  // found at start
    eng::Handle<eng::Node> healthBar;         // shows the meter (Image or SpriteRenderer)
    eng::Template* deathGhost = nullptr;      // stands where the hero died while it is away
    eng::Handle<eng::Node> TransitionScreen;  // animator with "Blend" and "open"
    eng::Handle<eng::Node> coinText;          // an object with a Text; may be empty
    eng::Handle<eng::Node> invisibility1;     // an object with an Image
    std::string invisibility11, invisibility22, invisibility33, invisibility44;  // sprite paths
    float healthbarSpeed = 42;                // meter frames per second
    float BlackScreenTime = 2;                // seconds from a death until the hero is back
    float transitionDelay = 2;                // seconds from a death until the screen closes
    float FlickerSpeed = 0.1f;                // longest blink interval of the hurt flicker
    float FlickerTime = 3;                    // seconds of invulnerability after a hit
    eng::Color flickerColor1{1, 0.9215686f, 0.0156863f, 1};
    int healthCount = 0;                      // 0..kMaxHealth
    bool respawning = false;
    std::vector<eng::Handle<ResetOnRespawn>> objectsToReset;
    eng::Handle<BatTriggerScript> respawnbat;  // the level's first bat volume
    // Every bat volume of the level: each flock comes again in the next life, not only the first.
    std::vector<eng::Handle<BatTriggerScript>> respawnbats;
    eng::Handle<UIController> ui;
    float lerpvalue = 0.1f;
    int spritenmber = 0;                      // meter frame shown
    bool dead = false;                        // transition routine: close (true) or open
    bool dontHurt = false;                    // invulnerable during the hurt flicker
    eng::SoundClip* caveSound = nullptr;
    eng::SoundClip* jungleSound = nullptr;
    float countColor = 0;
    float flicking = 0;
    float flickingTime = 0;                   // game clock when invulnerability ends
    bool stopFlicker = false;

    // ---- operations ---------------------------------------------------------------------
    // The one entry for damage to the hero. Ignored while flickering or shielded.
    void HurtPlayer(int damageToTake);
    // Starts the death sequence (death detection, kill planes).
    void Respawn();
    // Closes the transition screen (delayed call from Respawn).
    void StartTransition();
    // Adds coins for this life and shows the count.
    void AddCoins(int coinsToAdd);
    // Level background: the cave clip (true) or the jungle clip, played.
    void SwitchSound(bool cave);
    void stopJungleSound();
    // The alternative heart display for the current health.
    void UpdateHeartMeter();
    // Runs a boss health bar down to frame 01 once the boss's health is 0.
    void MakemeZero(Boss3Controller* boss, eng::Node* enemyHealthBar, float lerpvalue, int spritenmber, float withSpeed);
    void MakemeZero(BossController* boss, eng::Node* enemyHealthBar, float lerpvalue, int spritenmber, float withSpeed);
    void MakemeZero(VillainController* boss, eng::Node* enemyHealthBar, float lerpvalue, int spritenmber, float withSpeed);

    // The meter frame the last frame put on the health bar (1..42; 0 before the first frame).
    int shownFrame() const { return shownFrame_; }
    // The source on the "Level Background Sound" child, or nullptr.
    eng::SoundSource* backgroundSoundSource() const;
    // "healthbar/Jungle07" for 7: the meter sprite path of a frame.
    static std::string meterSpritePath(int frame);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    void slideMeter();
    eng::Routine transitionRoutine(bool open);
    eng::Routine hurtFlickerRoutine();
    eng::Routine respawnRoutine();
    template <class Boss>
    eng::Routine drainRoutine(eng::Handle<Boss> boss, eng::Handle<eng::Node> bar, float lerp, int frame, float speed);
    void setHeroColor(eng::Color c);
    void showMeter();
    void preloadMeter();
    void showCoins();
    void resetRain();
    int shownFrame_ = 0;
    eng::Handle<eng::SoundSource> voice_;  // sounds that outlast the hero (its last hurt)
    float meterClock_ = 0;  // game seconds not yet turned into meter steps
    eng::Vec3 heroStart_{};  // where the hero stood when the level began
    eng::RoutineId closing_{};  // the close asked for by StartTransition, until it acts
};
