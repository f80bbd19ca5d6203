// One icicle of the jumping boss's row (IcicleBossController). It hangs weightless until the row
// picks it; then its warning shake plays and ends by calling Fall, and it drops. A falling icicle
// that meets the hero shatters and hurts it; one that meets the floor shatters. The purple icicle
// sticks in the floor instead, and a kicking hero sends it off: from the boss's far side (the
// hero left of it) straight at the boss, arriving in a second, where it counts as a hit; from
// the other side up and away to the left, and the boss simply starts jumping again.
//
// The icicle's object carries this component, a SpriteRenderer, a dynamic Body, a solid collider
// and a trigger collider (a little wider, so that the kick reaches it before the hero's body
// does), a SoundSource and an Animator (disabled) whose shake calls Fall. It is tagged
// "PurpleStone" and sits on layer 12; a kicked icicle is renamed "ReboundStone".
#pragma once
#include "platform/content/Template.h"
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
class SoundClip;
class SoundSource;
class Sprite;
}  // namespace eng

class LevelManager;

class PurpleIcicleSript : public eng::Component {
public:
    static constexpr float kFallGravity = 3;          // gravity scale once it lets go
    static constexpr float kSplatterSeconds = 2.5f;   // the shatter effect's life
    static constexpr float kKickAwaySpeedX = -9;      // units per second, kicked from the boss's side
    static constexpr float kKickAwaySpeedY = 4.5f;
    static constexpr float kKickedSpeed = 9;          // units per second, kicked right with no boss
    static constexpr float kKickSpin = 500;           // degrees per second
    static constexpr float kKickAwayLife = 2;         // seconds an icicle kicked away flies
    static constexpr float kKickedAtBossLife = 3;     // seconds after which one that missed the boss goes

    // ---- content fields, with their defaults ----------------------------------------------
    eng::Template* iceSplatter = nullptr;   // the shatter effect
    bool purple = false;                    // the kickable icicle
    float downOffset = 2;                   // units below the icicle's position for the shatter
    eng::Sprite* purpleSprite = nullptr;        // its look once it is made the purple one; may be empty

    // ---- run-time state ---------------------------------------------------------------------
    eng::Handle<eng::Body> rigidbody;
    eng::Handle<LevelManager> theLevelManager;
    eng::Vec3 boss;                         // where the boss stood when the icicle started
    bool bossFound = false;
    bool shouldFall = false;                // picked: it has left the row
    eng::SoundClip* fall = nullptr;         // "Sounds/Icicle/before-fall"
    eng::SoundClip* stuck = nullptr;        // "Sounds/Icicle/icicle-stuck"
    eng::Handle<eng::SoundSource> sound;
    bool notOnce = false;                   // the lingering-touch handler has run

    // A purple icicle is falling or stuck in the field (read by the level manager).
    static bool anotherExists;

    // Lets the icicle drop (the end of its shake animation). Only a picked icicle falls.
    void Fall();
    // Shatters it on an enemy (the boss it was kicked into); nothing if it is already going.
    void BreakOnEnemy();
    // Makes this icicle the kickable one, with its purple look.
    void makePurple();

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;
    void onTriggerStay(const eng::Contact& c) override;

private:
    void shatter();
    void kick();
    void breakOnHero();
    bool heroKicking() const;
    int heroHealth() const;
    bool kicked_ = false;
};
