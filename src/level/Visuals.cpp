#include "level/Visuals.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/ContentReader.h"
#include "platform/Registry.h"

namespace visuals {

namespace {

eng::Component* first(const eng::Node& n, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (eng::Component* c = n.getByTypeName(t)) return c;
    return nullptr;
}

// Writes a field as content would, so resources load through the cache and errors stay text.
bool writeField(eng::Component& c, const char* field, const nlohmann::json& value) {
    const eng::FieldInfo* f = c.type().field(field);
    if (!f) return false;
    eng::ContentReader r(c.engine(), "(run time)");
    r.objectPath = c.node().path();
    r.fieldName = c.type().name() + "." + field;
    try {
        f->read(c, value, r);
    } catch (const eng::ContentError& e) {
        static std::set<std::string> reported;
        if (reported.insert(e.what()).second) eng::log::error(e.what());
        return false;
    }
    return true;
}

void walk(eng::Node& n, const auto& fn) {
    fn(n);
    for (auto& ch : n.children()) walk(*ch, fn);
}

}  // namespace

bool setColor(eng::Node& n, eng::Color c) {
    eng::Component* sr = n.getByTypeName("SpriteRenderer");
    if (!sr) return false;
    const eng::FieldInfo* f = sr->type().field("color");
    eng::Color* slot = f ? f->get<eng::Color>(*sr) : nullptr;
    if (!slot) return false;
    *slot = c;
    return true;
}

void setColorInChildren(eng::Node& n, eng::Color c) {
    walk(n, [&](eng::Node& x) { setColor(x, c); });
}

eng::Color color(const eng::Node& n) {
    eng::Component* sr = n.getByTypeName("SpriteRenderer");
    const eng::FieldInfo* f = sr ? sr->type().field("color") : nullptr;
    eng::Color* slot = f ? f->get<eng::Color>(*sr) : nullptr;
    return slot ? *slot : eng::Color::white();
}

bool setSprite(eng::Node& n, const std::string& path) {
    eng::Component* c = first(n, {"Image", "SpriteRenderer"});
    return c && writeField(*c, "sprite", path);
}

std::string spritePath(const eng::Node& n) {
    eng::Component* c = first(n, {"Image", "SpriteRenderer"});
    const eng::FieldInfo* f = c ? c->type().field("sprite") : nullptr;
    if (!f || !f->address || f->typeName != "resource") return "";
    // Sprite fields hold a pointer to a resource; its path names it.
    auto* slot = static_cast<const eng::Resource* const*>(f->address(*c, f->member.get()));
    return slot && *slot ? (*slot)->resourcePath() : "";
}

bool setText(eng::Node& n, const std::string& text) {
    eng::Component* c = first(n, {"Text"});
    return c && writeField(*c, "text", text);
}

void enableInChildren(eng::Node& n, std::string_view typeName, bool on) {
    walk(n, [&](eng::Node& x) {
        for (auto& c : x.components())
            if (c->type().name() == typeName) c->setEnabled(on);
    });
}

}  // namespace visuals
