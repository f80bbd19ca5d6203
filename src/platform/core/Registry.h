// The component registry: each component class registers once with its type name (the class
// name, as content writes it), its content fields and its named operations.
//
//   static const eng::Registrar<Spinner> reg("Spinner", [](eng::TypeBuilder<Spinner>& t) {
//       t.field("speed", &Spinner::speed);
//       t.op("Reverse", &Spinner::Reverse);
//   });
//
// Named operations serve delayed calls, animation events and buttons bound in content.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace eng {

class ContentReader;

// The argument an operation may take when content binds it (buttons, animation events).
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "vec3", "handle<Node>", ...
    std::function<void(Component&, const nlohmann::json&, ContentReader&)> read;
    // Direct access for animation: the member's C++ type and its address in a component.
    std::type_index type = std::type_index(typeid(void));
    void* (*address)(Component&, const void* member) = nullptr;
    std::shared_ptr<const void> member;  // the pointer-to-member, type-erased

    // The field's storage in c when its type is T, else nullptr.
    template <class T> T* get(Component& c) const {
        if (!address || type != std::type_index(typeid(T))) return nullptr;
        return static_cast<T*>(address(c, member.get()));
    }
};

using OpFn = std::function<void(Component&, const OpArg&)>;

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    // A field of this type or of a registered base; nullptr when there is none of that name.
    const FieldInfo* field(std::string_view name) const;
    const OpFn* op(std::string_view name) const;
    std::unique_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }
    // Which per-step hooks the class overrides (bits: 1 physics step, 2 frame, 4 late frame);
    // the engine walks only the components that have one.
    uint8_t hooks() const { return hooks_; }
    template <class T> static constexpr uint8_t hookMask() {
        uint8_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) m |= 1;
        if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) m |= 2;
        if constexpr (!std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>) m |= 4;
        return m;
    }
    bool creatable() const { return bool(factory_); }

    static const TypeInfo* find(std::string_view name);
    // The registered info of T (or an unnamed one for a class that never registered).
    template <class T> static const TypeInfo& of();
    static std::vector<std::string> names();

private:
    template <class T> friend class TypeBuilder;
    template <class T> friend class Registrar;
    std::string name_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::map<std::string, FieldInfo, std::less<>> fields_;
    std::map<std::string, OpFn, std::less<>> ops_;
    const TypeInfo* (*base_)() = nullptr;
    uint8_t hooks_ = 7;

    static void add(TypeInfo* info);
    friend int detail::knownCast(const Component&, size_t);
    friend void detail::rememberCast(const Component&, size_t, bool);
    // What detail::componentAs learnt: class keys this type converts to, or does not.
    // By class slot: 1 converts, 0 does not, -1 not known yet.
    mutable std::vector<int8_t> casts_;
    template <class T> static TypeInfo*& slot() {
        static TypeInfo* info = nullptr;
        return info;
    }
};


template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A content field bound to a member.
    template <class M> TypeBuilder& field(const char* name, M T::*member);
    // The field declared last only takes values from lo to hi (every part of a vector or a
    // range); anything else fails the load naming the field. For values the engine hands on
    // to physics, drawing or an allocation, which take no less.
    TypeBuilder& range(double lo, double hi) {
        if (restrict_) restrict_(lo, hi);
        return *this;
    }
    // Fields and operations of a registered base class are found through it.
    template <class B> TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base_ = []() -> const TypeInfo* { return &TypeInfo::of<B>(); };
        return *this;
    }
    TypeBuilder& op(const char* name, void (T::*fn)()) {
        info_.ops_[name] = [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class A> TypeBuilder& op(const char* name, void (T::*fn)(A)) {
        using D = std::decay_t<A>;
        info_.ops_[name] = [fn](Component& c, const OpArg& arg) {
            D value{};
            if (auto* p = std::get_if<D>(&arg)) value = *p;
            else if constexpr (std::is_arithmetic_v<D>) {
                if (auto* i = std::get_if<int>(&arg)) value = D(*i);
                else if (auto* f = std::get_if<float>(&arg)) {
                    // A float past an int's range has no int value; such an argument counts as 0.
                    if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool>)
                        value = *f > -2.1e9f && *f < 2.1e9f ? D(*f) : D(0);
                    else
                        value = D(*f);
                }
                else if (auto* b = std::get_if<bool>(&arg)) value = D(*b);
            }
            (static_cast<T&>(c).*fn)(value);
        };
        return *this;
    }
    // Any callable taking (T&, const OpArg&).
    TypeBuilder& opFn(const char* name, std::function<void(T&, const OpArg&)> fn) {
        info_.ops_[name] = [fn = std::move(fn)](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a); };
        return *this;
    }

private:
    TypeInfo& info_;
    std::function<void(double, double)> restrict_;
};

template <class T>
class Registrar {
public:
    Registrar(const char* typeName, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo*& slot = TypeInfo::slot<T>();
        if (!slot) slot = new TypeInfo();  // lives for the whole run
        slot->name_ = typeName;
        slot->hooks_ = TypeInfo::hookMask<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            slot->factory_ = [] { return std::unique_ptr<Component>(new T()); };
        TypeBuilder<T> b(*slot);
        if (describe) describe(b);
        TypeInfo::add(slot);
    }
};

template <class T> const TypeInfo& TypeInfo::of() {
    TypeInfo*& slot = TypeInfo::slot<T>();
    if (!slot) {
        slot = new TypeInfo();  // an unregistered class (tests): usable, not creatable by name
        slot->name_ = typeid(T).name();
        slot->hooks_ = TypeInfo::hookMask<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            slot->factory_ = [] { return std::unique_ptr<Component>(new T()); };
    }
    return *slot;
}

template <class T, class... Args> T* Node::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...)), TypeInfo::of<T>()));
}

}  // namespace eng

#include "platform/content/ContentReader.h"

namespace eng {
template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::field(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldIO<M>::typeName();
    f.read = [member](Component& c, const nlohmann::json& j, ContentReader& r) {
        FieldIO<M>::read(j, static_cast<T&>(c).*member, r);
    };
    f.type = std::type_index(typeid(M));
    f.member = std::make_shared<M T::*>(member);
    f.address = [](Component& c, const void* m) -> void* {
        return &(static_cast<T&>(c).*(*static_cast<M T::* const*>(m)));
    };
    info_.fields_[name] = std::move(f);
    restrict_ = nullptr;
    if constexpr (requires(const M& m) { withinRange(m, 0.0, 0.0); }) {
        restrict_ = [this, key = std::string(name), member](double lo, double hi) {
            info_.fields_[key].read = [member, lo, hi](Component& c, const nlohmann::json& j, ContentReader& r) {
                M& value = static_cast<T&>(c).*member;
                FieldIO<M>::read(j, value, r);
                if (!withinRange(value, lo, hi)) r.fail(outOfRange(lo, hi, j));
            };
        };
    }
    return *this;
}
}  // namespace eng
