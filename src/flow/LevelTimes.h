// One row of the reward-time table: the time that earns three stars, as two-digit texts.
#pragma once
#include <string>

#include "platform/core/Engine.h"

struct LevelTimes {
    std::string Level;  // a label for designers; never read
    std::string Minutes = "00", Seconds = "00", MilliSeconds = "00";  // MilliSeconds: hundredths
};

namespace eng {
template <> struct FieldIO<LevelTimes> {
    static std::string typeName() { return "level times"; }
    static void read(const nlohmann::json& j, LevelTimes& v, ContentReader& r);
};
}  // namespace eng
