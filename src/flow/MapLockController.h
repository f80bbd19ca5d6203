#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Only what other components call today; its own work comes with the feature that needs it.
class MapLockController : public eng::Component {
public:
    static MapLockController* instance;
    // The next area can be unlocked now (enough stars).
    static bool unlockable;
};
