// Leaves a dust cloud where its trigger meets the ground (a landing, a dropped load).
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class GroundDust : public eng::Component {
public:
    eng::Template* dustCloud = nullptr;  // spawned with its own rotation

    void onTriggerEnter(const eng::Contact& c) override;
};
