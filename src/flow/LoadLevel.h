#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class LoadLevel : public eng::Component {
public:
    // "Level N" of the level being played, and its reward time in seconds; they survive scene loads.
    static std::string LoadedLevelName;
    static float RewardTime;
};
