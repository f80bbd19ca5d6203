// The hero's stomp detector for birds (tag "EnemyBird"): destroys or tells the bird through
// its damage component, and bounces the hero from the "StompBox".
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

class StompBird : public eng::Component {
public:
    float bounceForce = 0;  // the hero's upward speed after the stomp, units per second
    bool exp = false;       // passed to FacingHurtPlayer.jumped: the stomp never hurts the hero

    void onStart() override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    // The hero's body, looked up again when the first stomp comes before this detector started.
    eng::Body* heroBody();
    eng::Handle<eng::Body> playerRigidbody;
};
