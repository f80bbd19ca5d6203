#pragma once
#include <string>

#include "platform/core/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class BatTriggerScript : public eng::Component {
public:
    bool firstBatAppearance = false;
};
