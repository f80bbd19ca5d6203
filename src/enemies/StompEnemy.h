// The hero's stomp detector for ordinary enemies (tag "Enemy") and the villain: a trigger
// volume on a child of the hero, under its feet. A stomped enemy is destroyed or told through
// its damage component; the villain is told through its `jumped` operation.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

class StompEnemy : public eng::Component {
public:
    float bounceForce = 0;  // the hero's upward speed after an ordinary stomp, units per second
    float bossBounce = 8;   // the hero's upward speed after stomping the villain
    bool explosion = false; // passed to FacingHurtPlayer.jumped: the stomp never hurts the hero

    void onStart() override;
    void onTriggerEnter(const eng::Contact& c) override;
    void onContactBegin(const eng::Contact& c) override;

private:
    // The hero's body, looked up again when the first stomp comes before this detector started.
    eng::Body* heroBody();
    // Tells the villain when the other carries one; true when it did.
    bool tellVillain(eng::Node& other);

    eng::Handle<eng::Body> playerRigidbody;
};
