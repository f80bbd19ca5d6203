#pragma once
#include <string>
#include <vector>

#include "flow/LevelTimes.h"
#include "platform/core/GameComponent.h"

// The table of reward times: entry N - 1 belongs to level N.
class LevelRewardTimes : public eng::Component {
public:
    static LevelRewardTimes* instance;
    std::vector<LevelTimes> times;

    // "MM:SS:hh" of a level (1 = the first), or "Not Added" when the table has no entry.
    std::string GetRewardTime(int Level) const;

    void onEnable() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
