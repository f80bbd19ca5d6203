#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class MovingObject : public eng::Component {
public:
    // x and z of the start marker, y the higher of the two markers.
    eng::Vec3 center;
};
