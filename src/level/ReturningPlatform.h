#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class ReturningPlatform : public eng::Component {
public:
    // The hero's ground probe touched the platform: it starts to fall.
    void drop() {}
};
