// Sorting layers: coarse bands of drawing order. Lower layers are drawn first (behind).
// Content writes a layer as a number or as one of the names below; the named layers are
// spaced so that numbered layers can sit between them.
#pragma once
#include <string>
#include <string_view>

#include "platform/content/ContentReader.h"

namespace eng {

struct SortingLayer {
    int value = 0;

    static constexpr int kBackground = -100;
    static constexpr int kDefault = 0;
    static constexpr int kForeground = 100;
    static constexpr int kUI = 200;

    constexpr SortingLayer() = default;
    constexpr SortingLayer(int v) : value(v) {}
    // The layer of a name ("Background", "Default", "Foreground", "UI"); false when unknown.
    static bool fromName(std::string_view name, SortingLayer& out);
    constexpr bool operator==(const SortingLayer&) const = default;
};

template <> struct FieldIO<SortingLayer> {
    static std::string typeName() { return "sorting layer"; }
    static void read(const nlohmann::json& j, SortingLayer& v, ContentReader& r);
};

}  // namespace eng
