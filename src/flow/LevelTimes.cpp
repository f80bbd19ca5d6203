/*
 * Reads one reward-time row from JSON and refuses a time part that is not two digits, so that the
 * joined text can be parsed by LevelClear.
 */
#include "flow/LevelTimes.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace eng {
void FieldIO<LevelTimes>::read(const nlohmann::json& j, LevelTimes& v, ContentReader& r) {
    if (!j.is_object()) r.fail("expected {\"Level\", \"Minutes\", \"Seconds\", \"MilliSeconds\"}");
    auto twoDigits = [&](const char* key, std::string& out) {
        // A missing part keeps its default "00".
        if (!j.contains(key)) return;
        const auto& s = j[key];
        // The size is tested before the characters are indexed. "05" passes; "5" and the bare
        // number 5 fail.
        bool ok = s.is_string() && s.get<std::string>().size() == 2 && std::isdigit(static_cast<unsigned char>(s.get<std::string>()[0])) &&
                  std::isdigit(static_cast<unsigned char>(s.get<std::string>()[1]));
        if (!ok) r.fail(std::string("'") + key + "' must be two digits as text, got " + eng::excerpt(s));
        out = s.get<std::string>();
    };
    if (j.contains("Level") && j["Level"].is_string()) v.Level = j["Level"].get<std::string>();
    twoDigits("Minutes", v.Minutes);
    twoDigits("Seconds", v.Seconds);
    twoDigits("MilliSeconds", v.MilliSeconds);
}
}  // namespace eng
