#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Only what other components call today; its own work comes with the feature that needs it.
class BossController : public eng::Component {
public:
    int healthCount = 0;
    void Respawned() {}
};
