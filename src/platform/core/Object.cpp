#include "platform/core/Object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 0;
};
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

Object* Object::lookup(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.gen == id.gen ? s.ptr : nullptr;
}

int Object::liveCount() { return table().live; }

}  // namespace eng
