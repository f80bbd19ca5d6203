#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class LevelClear : public eng::Component {
public:
    static LevelClear* instance;
    int starsCount = 0;

    // The first of the finishes stops the level clock; the blue-star exit also stops game time.
    // The results themselves come with the level clear screen.
    void Cleared();
    void ClearedBlueStar();

    void onCreate() override;
    void onDestroy() override;
};
