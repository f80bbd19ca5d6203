#pragma once
#include <string>

#include "platform/core/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class ParticaleFollowPlayer : public eng::Component {
public:
    void Respawned() {}
};
