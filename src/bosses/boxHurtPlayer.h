// One of the villain's boxes: it lands on the floor ("Ground") and lies there as a platform,
// or, in the last attack of a round, shatters there; while its aura (its first child) is on,
// it shatters on the hero and costs the hero one health. Every box that lands, shatters or hits
// the hero counts toward the end of the attack (`doneCount`), which comes when all but one of
// the boxes are down: a camera shake and the villain's StopAttack.
//
// Each box carries a Body, a collider, a ResetOnRespawn and this component, and sits under the
// BoxController's object.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class BoxController;
class LevelManager;

class boxHurtPlayer : public eng::Component {
public:
    // Boxes down (landed, shattered or on the hero) since the last attack end; shared by all.
    static int doneCount;

    // ---- content fields, with their defaults ----------------------------------------------
    eng::Template* groundDustEffect = nullptr;  // where a box lands
    eng::Template* playerDustEffect = nullptr;  // where a box shatters
    eng::Handle<eng::Node> particleSystem;      // the aura, the first child: the box is dangerous
    eng::Handle<LevelManager> levelManager;
    bool dissappeard = false;                   // shattered: the next attack brings it back
    bool shouldCount = false;                   // lifted by an attack, cleared at respawn

    // The respawn hook (ResetOnRespawn): still, harmless and solid, ready for the next attack.
    void Respawned();

    // The aura object (the first child), or nullptr.
    eng::Node* aura();
    bool auraOn();

    void onCreate() override;
    void onStart() override;
    void onContactBegin(const eng::Contact& c) override;
    void onContactStay(const eng::Contact& c) override;
    void onContactEnd(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    BoxController* controller() const;
    LevelManager* manager();
    bool heroInvulnerable();
    void shatterOnFloor();
    void count(bool breakSound);
    void attackEnd();
};
