/*
 * Keeps the table of live objects behind Object::lookup. Construction takes a freed slot or
 * appends one, and destruction empties the slot for reuse; both raise its generation, so it is odd
 * while occupied and even while free.
 */
#include "platform/core/Object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace detail {
const ObjectSlot* g_objectSlots = nullptr;
uint32_t g_objectSlotCount = 0;
}  // namespace detail
namespace {
using Slot = detail::ObjectSlot;
struct Table {
    std::vector<Slot> slots{1};
    std::vector<uint32_t> free;
    int live = 0;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back({});
        // Growing the vector may move its storage, so the pointer and count that the inline lookup
        // reads are refreshed here.
        detail::g_objectSlots = t.slots.data();
        detail::g_objectSlotCount = uint32_t(t.slots.size());
    }
    Slot& s = t.slots[index];
    s.ptr = this;
    ++s.gen;
    id_ = {index, s.gen};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[id_.index];
    assert(s.ptr == this);
    s.ptr = nullptr;
    ++s.gen;  // any handle to the old generation now misses
    t.free.push_back(id_.index);
    --t.live;
}

int Object::liveCount() { return table().live; }

}  // namespace eng
