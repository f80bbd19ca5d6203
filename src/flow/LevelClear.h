#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class LevelClear : public eng::Component {
public:
    static LevelClear* instance;
    int starsCount = 0;

    void Cleared() {}
    void ClearedBlueStar() {}
};
