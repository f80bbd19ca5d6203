// The general damage component of hazards and enemies (spikes, rockets, icicles, walkers).
// Touching it hurts the hero; a kicking or shielded hero may destroy it instead.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class LevelManager;
class IcicleScript;

class HurtPlayer : public eng::Component {
public:
    eng::Handle<LevelManager> theLevelManager;  // found at start
    int damageToGive = 0;                       // health points per hit
    eng::Template* deathSplosion = nullptr;     // left behind when destroyed; may be empty
    bool destoyable = false;                    // the shielded hero destroys it; never hurts by touch
    eng::Handle<IcicleScript> ice;
    bool isRocket = false;                      // rockets and icicles cannot be kicked by collision
    bool degub = false;                         // log the contact lines
    bool onceTrig = false;                      // has hurt the hero by touch already
    bool once = false;                          // has been destroyed already

    // Deactivates the object and leaves its death effect (once; not for harmless hazards).
    void DestroyEnemy();

    void onStart() override;
    void onEnable() override;
    void onContactBegin(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    void touched(bool trigger);
};
