// An enemy that only the shield (or, where allowed, a kick) defeats; stomping on it hurts.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class LevelManager;

class SheildHurtEnemy : public eng::Component {
public:
    eng::Handle<LevelManager> theLevelManager;
    int damageToGive = 0;
    eng::Template* deathSplosion = nullptr;
    float deathSpeed = 0.05f;   // seconds from the decision to the destruction
    bool playerAttack = false;  // a kick defeats it too

    // A stomp: hurts the hero unless shielded; never defeats the enemy.
    void Jumped();
    void DestroyEnemy();

    void onStart() override;
    void onEnable() override;
    void onContactBegin(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    void touched();
    bool dying_ = false;  // its destruction is on the way
};
