// A walker (it carries an EnemyController) that looks ahead for the hero: seen from afar it
// charges faster; seen within reach it roars and attacks once, until it has seen the hero
// from afar again. It holds back while the hero flickers after a hit.
#pragma once
#include "platform/physics/LayerMask.h"
#include "platform/core/GameComponent.h"

namespace eng {
class Animator;
class SoundSource;
}
class EnemyController;

class Sabertooth : public eng::Component {
public:
    eng::LayerMask layerMask;  // what the sight ray can hit (the hero's layer, and what hides it)

    static constexpr float kSightDistance = 20;  // units ahead the ray reaches
    static constexpr float kAttackDistance = 5;  // units: at or within this, attack
    static constexpr float kChargeFactor = 1.2f; // speed and animation pace while charging
    static constexpr const char* kRoarClip = "roar";

    void onStart() override;
    void onFrame() override;

    bool hasAttacked() const { return attacked; }
    float startSpeed() const { return iniMoveSpeed; }

private:
    eng::Handle<EnemyController> enemyController;
    float iniMoveSpeed = 0;
    eng::Handle<eng::Animator> m_Anim;
    eng::Handle<eng::SoundSource> roar;
    bool attacked = false;
};
