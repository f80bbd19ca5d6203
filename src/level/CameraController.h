#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class CameraController : public eng::Component {
public:
    // The reference height of the ground the hero stands on; -10000 means none.
    static float staticY;
    static bool groundMin;
    static CameraController* instance;

    bool staticP = false;
    bool movingP = false;
};
