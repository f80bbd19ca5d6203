#pragma once
#include <string>

#include "platform/core/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class IcicleScript : public eng::Component {
public:
    // The splash left when the icicle breaks.
    eng::Template* iceSplatter = nullptr;
};
