#include "flow/LevelRewardTimes.h"

#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

LevelRewardTimes* LevelRewardTimes::instance = nullptr;

std::string LevelRewardTimes::GetRewardTime(int Level) const {
    if (Level < 1 || Level > int(times.size())) return "Not Added";
    const LevelTimes& t = times[size_t(Level - 1)];
    return t.Minutes + ":" + t.Seconds + ":" + t.MilliSeconds;
}

namespace eng {
void FieldIO<LevelTimes>::read(const nlohmann::json& j, LevelTimes& v, ContentReader& r) {
    if (!j.is_object()) r.fail("expected {\"Level\", \"Minutes\", \"Seconds\", \"MilliSeconds\"}");
    auto twoDigits = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        const auto& s = j[key];
        bool ok = s.is_string() && s.get<std::string>().size() == 2 && std::isdigit(static_cast<unsigned char>(s.get<std::string>()[0])) &&
                  std::isdigit(static_cast<unsigned char>(s.get<std::string>()[1]));
        if (!ok) r.fail(std::string("'") + key + "' must be two digits as text, got " + s.dump());
        out = s.get<std::string>();
    };
    if (j.contains("Level") && j["Level"].is_string()) v.Level = j["Level"].get<std::string>();
    twoDigits("Minutes", v.Minutes);
    twoDigits("Seconds", v.Seconds);
    twoDigits("MilliSeconds", v.MilliSeconds);
}
}  // namespace eng

namespace {
const eng::Registrar<LevelRewardTimes> kRegister("LevelRewardTimes", [](eng::TypeBuilder<LevelRewardTimes>& t) {
    t.field("times", &LevelRewardTimes::times);
});
}  // namespace
