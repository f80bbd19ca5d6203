// On the fire chase's rocket (which also carries a HurtPlayer): when it meets the ground it
// vanishes, bursts with its HurtPlayer's death effect, and tells the FireBall above it where.
#pragma once
#include "platform/core/GameComponent.h"

class DestoyonGround : public eng::Component {
public:
    void onTriggerEnter(const eng::Contact& c) override;
};
