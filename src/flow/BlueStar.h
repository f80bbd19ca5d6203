// Below a level's blue-star finish (which carries the finish trigger, a sound and an
// animation): once the level's blue star is earned, that exit can no longer be reached.
#pragma once
#include "platform/core/Engine.h"

class BlueStar : public eng::Component {
public:
    // A scene opened without the level menu and not named after a level is taken to be this one.
    static constexpr const char* kFallbackLevel = "Level 2";

    void onCreate() override;
};
