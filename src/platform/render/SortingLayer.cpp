/*
 * Reads a sorting layer from JSON, given as an integer or a known name.
 */
#include "platform/render/SortingLayer.h"

#include <nlohmann/json.hpp>

namespace eng {

bool SortingLayer::fromName(std::string_view name, SortingLayer& out) {
    struct Named {
        const char* name;
        int value;
    };
    static constexpr Named kNames[] = {
        {"Background", kBackground}, {"Default", kDefault}, {"Foreground", kForeground}, {"UI", kUI}};
    // Matching is case-sensitive; a miss leaves out unchanged.
    for (const auto& n : kNames)
        if (name == n.name) {
            out.value = n.value;
            return true;
        }
    return false;
}

void FieldIO<SortingLayer>::read(const nlohmann::json& j, SortingLayer& v, ContentReader& r) {
    // 100.0 parses as a float, so it ends in the failure below.
    if (j.is_number_integer()) {
        FieldIO<int>::read(j, v.value, r);
        return;
    }
    // The type test comes first because get throws on a non-string; unknown names fall through.
    if (j.is_string() && SortingLayer::fromName(j.get<std::string>(), v)) return;
    r.fail("expected a sorting layer: a number or one of \"Background\", \"Default\", \"Foreground\", \"UI\"; got " + excerpt(j));
}

}  // namespace eng
