// An enemy that attacks on its group's beat (GetSyncPitchers). The attack itself is in its
// animation: the trigger "attack" plays it, and the thrown object it shows carries its own
// damage. Walking into the pitcher hurts; bumping it with the shield up destroys it, unless
// it has no death effect or deals no damage.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

namespace eng {
class Animator;
}
class LevelManager;

class Pitcher : public eng::Component {
public:
    float attackInterval = 0;                // attacks when the group's count is a multiple
    int damageToGive = 0;                    // 0: never destroyed
    eng::Template* deathSplosion = nullptr;  // none: never destroyed

    eng::Handle<LevelManager> theLevelManager;  // found when enabled
    eng::Handle<eng::Animator> m_Anim;

    // Fires the animation trigger "attack".
    void Attack();
    // Deactivates the pitcher and leaves its death effect (only with damageToGive > 0).
    void DestroyEnemy();

    void onEnable() override;
    void onTriggerEnter(const eng::Contact& c) override;
    void onContactBegin(const eng::Contact& c) override;
};
