// Identity of engine objects (nodes and components) and handles that never dangle.
#pragma once
#include <cstdint>
#include <type_traits>

namespace eng {

struct ObjectId {
    uint32_t index = 0;  // slot in the object table; 0 is never used
    uint32_t gen = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;
namespace detail {
struct ObjectSlot {
    Object* ptr = nullptr;
    uint32_t gen = 0;
};
// Where the object table's slots are now, for lookups inline: handles and the physics
// events look objects up many times a frame.
extern const ObjectSlot* g_objectSlots;
extern uint32_t g_objectSlotCount;
}  // namespace detail

// Base of everything a handle can point at. Registers itself in the object table
// on construction and clears its slot on destruction, so handles read empty after.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }
    // The live object with this id, or nullptr once it is gone.
    static Object* lookup(ObjectId id);
    // Objects alive right now (tests use it to find leaks).
    static int liveCount();

private:
    ObjectId id_;
};

inline Object* Object::lookup(ObjectId id) {
    if (id.index == 0 || id.index >= detail::g_objectSlotCount) return nullptr;
    const detail::ObjectSlot& s = detail::g_objectSlots[id.index];
    return s.gen == id.gen ? s.ptr : nullptr;
}

// A checked reference: reads as empty once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : id_(p ? static_cast<const Object*>(p)->objectId() : ObjectId{}) {}

    T* get() const { return id_.index ? static_cast<T*>(Object::lookup(id_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }
    // True when this handle was never set (as opposed to set and since destroyed).
    bool unset() const { return id_.index == 0; }

private:
    ObjectId id_;
};

}  // namespace eng
