// The hero's stomp detector for boars (tag "EnemyBoar"): a stomped boar is simply gone,
// leaving its death effect; no damage component is asked.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

namespace eng {
class Body;
}

class StompBoar : public eng::Component {
public:
    float bounceForce = 0;                   // the hero's upward speed after the stomp
    eng::Template* deathSplosion = nullptr;  // left where the boar dies; may be empty

    void onStart() override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    // The hero's body, looked up again when the first stomp comes before this detector started.
    eng::Body* heroBody();
    eng::Handle<eng::Body> playerRigidbody;
};
