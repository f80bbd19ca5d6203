/*
 * Looks up a level's reward time and joins its three parts with colons.
 */
#include "flow/LevelRewardTimes.h"

#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

LevelRewardTimes* LevelRewardTimes::instance = nullptr;

std::string LevelRewardTimes::GetRewardTime(int Level) const {
    // With 20 entries, levels 1 to 20 are found; 0 and 21 give "Not Added".
    if (Level < 1 || Level > int(times.size())) return "Not Added";
    const LevelTimes& t = times[size_t(Level - 1)];
    return t.Minutes + ":" + t.Seconds + ":" + t.MilliSeconds;
}


namespace {
const eng::Registrar<LevelRewardTimes> kRegister("LevelRewardTimes", [](eng::TypeBuilder<LevelRewardTimes>& t) {
    t.field("times", &LevelRewardTimes::times);
});
}  // namespace
