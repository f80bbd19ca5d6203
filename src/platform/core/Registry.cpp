/*
 * Holds the table from type name to TypeInfo and answers lookups of types, fields and operations
 * in it. It also keeps, in each type, the remembered results of casts, indexed by a slot number
 * handed out per class.
 */
#include "platform/core/Registry.h"

#include <atomic>
#include <map>

namespace eng {
namespace {
// A local static is built on first use, so registrars that run during static initialization find
// the map ready. std::less<> lets find take a string_view without building a string.
std::map<std::string, TypeInfo*, std::less<>>& byName() {
    static std::map<std::string, TypeInfo*, std::less<>> m;
    return m;
}
}  // namespace

namespace detail {
int knownCast(const Component& c, size_t classSlot) {
    const TypeInfo* t = c.typeIfAttached();
    if (!t || classSlot >= t->casts_.size()) return -1;
    return t->casts_[classSlot];
}

void rememberCast(const Component& c, size_t classSlot, bool converts) {
    const TypeInfo* t = c.typeIfAttached();
    if (!t) return;
    if (t->casts_.size() <= classSlot) t->casts_.resize(classSlot + 1, int8_t(-1));
    t->casts_[classSlot] = converts ? 1 : 0;
}

size_t nextClassSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}
}  // namespace detail

// A second type registered under the same name replaces the first in the map.
void TypeInfo::add(TypeInfo* info) { byName()[info->name_] = info; }

const TypeInfo* TypeInfo::find(std::string_view name) {
    auto& m = byName();
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

std::vector<std::string> TypeInfo::names() {
    std::vector<std::string> out;
    for (auto& [n, _] : byName()) out.push_back(n);
    return out;
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
    // The walk goes from the derived type towards its bases, so a derived field hides a base field
    // of the same name.
    for (const TypeInfo* t = this; t; t = t->base_ ? t->base_() : nullptr) {
        auto it = t->fields_.find(name);
        if (it != t->fields_.end()) return &it->second;
    }
    return nullptr;
}

const OpFn* TypeInfo::op(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_ ? t->base_() : nullptr) {
        auto it = t->ops_.find(name);
        if (it != t->ops_.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace eng
