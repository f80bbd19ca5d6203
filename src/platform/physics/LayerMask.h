// A set of physics layers, as content writes it: a number (the bit mask) or a list of layers.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "platform/content/ContentReader.h"

namespace eng {

struct LayerMask {
    uint32_t bits = 0;
    constexpr bool has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m.bits |= 1u << l;
        return m;
    }
    static constexpr LayerMask all() { return {0xffffffffu}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

template <> struct FieldIO<LayerMask> {
    static std::string typeName() { return "layer mask"; }
    static void read(const nlohmann::json& j, LayerMask& v, ContentReader& r);
};

}  // namespace eng
