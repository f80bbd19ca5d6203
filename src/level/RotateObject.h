#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Spins its object; one facing the viewer turns about z at `speed` degrees per second.
class RotateObject : public eng::Component {
public:
    float speed = 50;  // degrees per second

    void onFrame() override;
};
