#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Carries its object counter-clockwise round a circle about a marker (scenery, pickups).
class MoveCircle : public eng::Component {
public:
    eng::Handle<eng::Node> rotationCenter;
    float rotationRadius = 2;  // units
    float angularSpeed = 2;    // radians per second
    float posX = 0, posY = 0;
    float angle = 0;           // radians; back to 0 after a full turn

    void onFrame() override;

private:
    bool reported_ = false;
};
