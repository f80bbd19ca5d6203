// An enemy that a kick defeats safely only from the front; from behind, or kicked from the
// air if it is a stegosaurus, it still hurts.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class LevelManager;

class FacingHurtPlayer : public eng::Component {
public:
    eng::Handle<LevelManager> theLevelManager;
    int damageToGive = 0;
    eng::Template* deathSplosion = nullptr;
    bool destoyable = false;
    bool bothWays = false;       // faces the hero from either side
    float deathSpeed = 0.05f;    // seconds from the decision to the destruction
    bool steg = false;           // a stegosaurus: kicks only count from the ground
    bool once = false;

    // A stomp on the enemy; exp true means it never hurts the hero.
    void jumped(bool exp);
    void DestroyEnemy();
    // Whether the enemy faces the hero (an unturned enemy faces toward negative x).
    bool facingPlayer() const;

    void onStart() override;
    void onEnable() override;
    void onContactBegin(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    void touched();
};
