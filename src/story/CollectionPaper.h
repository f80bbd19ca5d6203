#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Only what other components call today; its own work comes with the feature that needs it.
class CollectionPaper : public eng::Component {
public:
    // The saved key set to 1 when the hero picks this paper up.
    std::string prefsKey;
};
