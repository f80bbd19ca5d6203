#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class Parallaxing : public eng::Component {
public:
    // Moves the background layers after the camera has moved.
    void ManualUpdate() {}
};
