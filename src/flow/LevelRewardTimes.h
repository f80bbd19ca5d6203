#pragma once
#include <string>
#include <vector>

#include "platform/core/GameComponent.h"

// One row of the reward-time table: the time that earns three stars, as two-digit texts.
struct LevelTimes {
    std::string Level;  // a label for designers; never read
    std::string Minutes = "00", Seconds = "00", MilliSeconds = "00";
};

namespace eng {
template <> struct FieldIO<LevelTimes> {
    static std::string typeName() { return "level times"; }
    static void read(const nlohmann::json& j, LevelTimes& v, ContentReader& r);
};
}  // namespace eng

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
