#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class CircularMovement : public eng::Component {
public:
    eng::Handle<eng::Node> rotationCenter;
    float rotationRadius = 2;
};
