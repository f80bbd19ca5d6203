// A falling bomb or stone: dropped or thrown by a boss (spawned as the boss's child), or placed
// in a level. It hurts the hero it touches and bursts on the ground. A stone tagged
// "PurpleStone" that a kicking hero touches flies back instead, renamed "ReboundStone" and
// solid, at the boss that threw it; it bursts when it hits a collider tagged "BossEnemy".
// A stone (its tag contains "stone") left more than 5 units behind the hero is removed.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class LevelManager;

class Bomb : public eng::Component {
public:
    int damageToGive = 0;
    eng::Template* deathSplosion = nullptr;  // the burst; bombs that can land need one
    float deathSpeed = 0.05f;                // seconds from hurting the hero to bursting

    eng::Handle<LevelManager> theLevelManager;  // found when created
    eng::Handle<eng::Node> boss;                // the parent when created (the thrower), or none
    bool isStone = false;

    // Destroys the bomb and leaves its burst.
    void DestroyEnemy();

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(const eng::Contact& c) override;
    void onContactBegin(const eng::Contact& c) override;

private:
    void rebound();
    void burst();
};
