/*
 * Turns JSON object descriptions into node trees in two passes. expandTemplates() first rewrites
 * the JSON in place, merging a template's description with the instance's own keys and then its
 * overrides. ContentBuilder::build() then walks the result, creating a node, its components and
 * its children, and refuses any template still left in it. Both keep the reader's objectPath and
 * fieldName up to date as they go, because r.fail() takes the place it reports from them.
 */
#include "platform/content/ContentBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace eng {

namespace {
// How far from the origin content may place an object, and how much it may scale one, in
// world units: the physics and drawing past that lose all precision (a level spans hundreds).
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxScale = 1e6;

// Keys that belong to the object itself. patchObject() takes any key outside this list for a
// component type, so a new object key must be added here as well as in build().
const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "template", "overrides", "__base", "__file", "__id", "__origin"};

bool isObjectKey(const std::string& k) {
    for (const char* o : kObjectKeys)
        if (k == o) return true;
    return false;
}

// Applies an override patch (object keys and per-component field values) to an object description.
// Appends the listed children or components of an instance or an override to obj's.
void appendList(nlohmann::json& obj, const std::string& key, const nlohmann::json& value, ContentReader& r) {
    if (!value.is_array()) r.fail("'" + key + "' must be an array, got " + jsonTypeName(value));
    // Indexing a missing key creates it as null, which the next line turns into an empty array. A
    // template without the key thus gains the list.
    nlohmann::json& list = obj[key];
    if (list.is_null()) list = nlohmann::json::array();
    if (!list.is_array()) r.fail("'" + key + "' of the template must be an array, got " + jsonTypeName(list));
    for (auto& v : value) list.push_back(v);
}

bool isComponentOfType(const nlohmann::json& c, const std::string& type) {
    if (!c.is_object()) return false;
    auto t = c.find("type");
    return t != c.end() && t->is_string() && t->get_ref<const std::string&>() == type;
}

// Handles each key in one of three ways: lists are appended to, object keys are replaced whole,
// and the rest are merged field by field into a component. With {"layer": 3, "SoundSource":
// {"volume": 0.5}} the layer is replaced, while the sound source keeps its other fields.
void patchObject(nlohmann::json& obj, const nlohmann::json& patch, ContentReader& r) {
    if (!patch.is_object()) r.fail("an override must be an object of keys and components, got " + jsonTypeName(patch));
    for (auto& [key, value] : patch.items()) {
        if (key == "children" || key == "components") {
            appendList(obj, key, value, r);
        } else if (isObjectKey(key)) {
            obj[key] = value;
        } else {
            // A component type: merge into the first component of that type, or add one.
            if (!value.is_object()) r.fail("override of component '" + key + "' must be an object of fields");
            bool merged = false;
            nlohmann::json& comps = obj["components"];
            if (comps.is_null()) comps = nlohmann::json::array();
            if (!comps.is_array()) r.fail("'components' of the template must be an array, got " + jsonTypeName(comps));
            for (auto& c : comps) {
                if (isComponentOfType(c, key)) {
                    // Only the fields named in the patch change. The search stops at the first
                    // match, so a second component of the same type cannot be reached by an
                    // override.
                    for (auto& [f, fv] : value.items()) c[f] = fv;
                    merged = true;
                    break;
                }
            }
            if (!merged) {
                // The type is written after the copy, so the patch's key decides it even if the
                // fields hold a "type" of their own.
                nlohmann::json c = value;
                c["type"] = key;
                comps.push_back(c);
            }
        }
    }
}

// Walks down "children" one name at a time and takes the first sibling that matches. "Arm/Hand"
// looks for Arm among obj's children, then for Hand among Arm's. An empty path or "." means obj
// itself. The result points into obj, so it holds only until the lists around it are changed.
nlohmann::json* findChildJson(nlohmann::json& obj, const std::string& path) {
    if (path.empty() || path == ".") return &obj;
    nlohmann::json* cur = &obj;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        nlohmann::json* next = nullptr;
        auto children = cur->find("children");
        if (children != cur->end() && children->is_array())
            for (auto& ch : *children)
                if (ch.is_object() && ch.contains("name") && ch["name"].is_string() && ch["name"].get_ref<const std::string&>() == part) {
                    next = &ch;
                    break;
                }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}
}  // namespace

// Turns a template instance into a full object description, nested templates included.
void expandTemplates(nlohmann::json& obj, ContentReader& r, int depth) {
    // Errors name the object by objectPath, which is set for this object here and put back at the
    // end, so that its siblings start from the parent's path again.
    std::string savedPath = r.objectPath;
    if (obj.is_object() && obj.contains("__origin") && obj["__origin"].is_string())
        r.objectPath = obj["__origin"].get<std::string>();
    else if (obj.is_object() && obj.contains("name") && obj["name"].is_string())
        r.objectPath = savedPath.empty() ? obj["name"].get<std::string>() : savedPath + "/" + obj["name"].get<std::string>();
    // Counts templates as well as plain children, and stops a runaway nesting before it uses up
    // the stack. Depth 16 still passes, 17 fails.
    if (depth > 16) r.fail("objects nest more than 16 deep");
    if (!obj.is_object()) r.fail("an object must be a JSON object, got " + jsonTypeName(obj));
    if (obj.contains("template")) {
        const auto& tv = obj["template"];
        if (!tv.is_string()) r.fail("'template' must be a resource path");
        std::string saveField = r.fieldName;
        r.fieldName = "template";
        Template* t = r.loadResource<Template>(tv.get<std::string>());
        r.fieldName = saveField;
        // A copy, so the changes below stay with this instance and do not reach the template's own
        // description.
        nlohmann::json full = *t->prepared(r);
        for (auto& [key, value] : obj.items()) {
            if (key == "template" || key == "overrides") continue;
            if (key == "children" || key == "components") {
                appendList(full, key, value, r);
            } else {
                // The instance's own value wins over the template's, for example its name or
                // position. Lists are the exception: they are added to what the template has.
                full[key] = value;
            }
        }
        if (obj.contains("overrides")) {
            const auto& ov = obj["overrides"];
            if (!ov.is_object()) r.fail("'overrides' must map object paths to patches");
            for (auto& [path, patch] : ov.items()) {
                // Looked up afresh for each path, since an earlier patch may have added children
                // or renamed an object. Children the instance added itself are already in full,
                // but templates among them are not expanded yet, so a path cannot lead into those.
                nlohmann::json* target = findChildJson(full, path);
                if (!target) {
                    r.fieldName = "overrides";
                    r.fail("template '" + tv.get<std::string>() + "' has no object at '" + path + "'");
                }
                patchObject(*target, patch, r);
            }
        }
        // Set after the instance's keys are copied, so they cannot undo it. build() reads the mark
        // to make this node the reader's base.
        full["__base"] = true;
        // tv and ov refer into obj, so it may be replaced only after their last use.
        obj = std::move(full);
    }
    if (obj.contains("children")) {
        if (!obj["children"].is_array()) r.fail("'children' must be an array");
        // Runs on the merged list, so that instances among the children the instance added are
        // expanded too.
        for (auto& ch : obj["children"]) expandTemplates(ch, r, depth + 1);
    }
    r.objectPath = savedPath;
}

// parentForPath serves only to tell a child from a root when the path is made. The link to the
// parent is set by the caller once the child is complete. Under "Level/Door" a child named "Knob"
// gets the path "Level/Door/Knob".
std::unique_ptr<Node> ContentBuilder::build(const nlohmann::json& obj, Node* parentForPath) {
    std::string name = obj.contains("name") && obj["name"].is_string() ? obj["name"].get<std::string>() : "Object";
    std::string path = parentForPath ? r.objectPath + "/" + name : name;
    // Objects of a map say where in the map they come from.
    if (!parentForPath && obj.contains("__origin") && obj["__origin"].is_string()) path = obj["__origin"].get<std::string>();
    std::string savedPath = r.objectPath;
    r.objectPath = path;
    auto node = std::make_unique<Node>(name);
    // Shares ownership of the whole document while pointing at this one object, so obj must lie
    // inside doc.
    if (doc) node->source_ = std::shared_ptr<const nlohmann::json>(doc, &obj);
    Node* saveBase = r.base;
    std::string saveFile = r.sourceFile;
    auto base = obj.find("__base");
    // The base holds for this node and everything below it, until a nested marked object sets its
    // own. The old one is put back at the end.
    if (base != obj.end() && base->is_boolean() && base->get<bool>()) r.base = node.get();
    auto file = obj.find("__file");
    if (file != obj.end() && file->is_string()) r.sourceFile = file->get<std::string>();
    // Every key is checked, so a misspelt one fails the load instead of being ignored. Components
    // and children wait until the loop is done.
    for (auto& [key, value] : obj.items()) {
        r.fieldName = key;
        if (key == "name") {
            if (!value.is_string()) r.fail("expected string");
        } else if (key == "tag") {
            FieldIO<std::string>::read(value, node->tag, r);
        } else if (key == "layer") {
            int layer = 0;
            FieldIO<int>::read(value, layer, r);
            if (layer < 0 || layer > 31) r.fail("layer must be 0..31");
            node->setLayer(layer);
        } else if (key == "active") {
            bool a = true;
            FieldIO<bool>::read(value, a, r);
            node->activeSelf_ = a;
        } else if (key == "position") {
            Vec3 p;
            FieldIO<Vec3>::read(value, p, r);
            if (!withinRange(p, -kMaxCoordinate, kMaxCoordinate)) r.fail(outOfRange(-kMaxCoordinate, kMaxCoordinate, value));
            node->localPos_ = p;
            node->invalidatePose();
        } else if (key == "rotation") {
            Quat q;
            FieldIO<Quat>::read(value, q, r);
            node->localRot_ = q;
            node->invalidatePose();
        } else if (key == "scale") {
            Vec3 s{1, 1, 1};
            if (value.is_number()) {
                float f = finiteFloat(value, r);
                s = {f, f, f};
            }
            else {
                // The third number starts at 1, so [2, 3] scales by (2, 3, 1) and leaves depth
                // alone. A single number 2 gives (2, 2, 2).
                float f[3] = {1, 1, 1};
                readFloats(value, f, 2, 3, "scale [x, y] or [x, y, z]", r);
                s = {f[0], f[1], f[2]};
            }
            if (!withinRange(s, -kMaxScale, kMaxScale)) r.fail(outOfRange(-kMaxScale, kMaxScale, value));
            node->localScale_ = s;
            node->invalidatePose();
        } else if (key == "__base" || key == "__file" || key == "__origin") {
            // The engine's own marks, set when a template is expanded or a map is read; content
            // has no use for them.
            if ((key == "__base" && !value.is_boolean()) || (key != "__base" && !value.is_string()))
                r.fail("'" + key + "' is reserved for the engine");
        } else if (key == "__id") {
            if (!value.is_number_integer()) r.fail("'__id' is reserved for the engine");
            // ContentReader::resolveNode() looks up paths such as "@12" or "@12/Door" by this key.
            // A repeated id would replace the earlier node.
            r.anchors["@" + std::to_string(value.get<int64_t>())] = node.get();
        } else if (key == "components" || key == "children") {
        } else if (key == "template" || key == "overrides") {
            r.fail("unexpanded template");
        } else {
            r.fail("unknown object key (expected name, tag, layer, active, position, rotation, scale, components, children, template, overrides)");
        }
    }
    r.fieldName.clear();
    if (obj.contains("components")) {
        const auto& comps = obj["components"];
        if (!comps.is_array()) {
            r.fieldName = "components";
            r.fail("'components' must be an array");
        }
        for (const auto& cj : comps) {
            r.fieldName = "components";
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                r.fail("each component needs a \"type\"");
            std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* t = TypeInfo::find(typeName);
            if (!t || !t->creatable()) r.fail("unknown component type '" + typeName + "'");
            // The component is attached before its fields are read, so it already has its node by
            // then.
            Component* c = node->attach(t->create(), *t);
            applyFields(c, cj);
        }
    }
    if (obj.contains("children")) {
        const auto& children = obj["children"];
        if (!children.is_array()) {
            r.fieldName = "children";
            r.fail("'children' must be an array");
        }
        for (const auto& ch : children) {
            if (!ch.is_object()) {
                r.fieldName = "children";
                r.fail("a child must be an object, got " + jsonTypeName(ch));
            }
            auto child = build(ch, node.get());
            child->parent_ = node.get();
            // The child was built without a parent, so its pose has to be worked out anew now that
            // it has one.
            child->invalidatePose();
            node->children_.push_back(std::move(child));
        }
    }
    r.base = saveBase;
    r.sourceFile = saveFile;
    r.objectPath = savedPath;
    return node;
}

// Reads each key through the type's registered fields, and an unknown key fails the load. Fields
// that are not mentioned keep the values the component was created with.
void ContentBuilder::applyFields(Component* c, const nlohmann::json& cj) {
    const TypeInfo& t = c->type();
    for (auto& [key, value] : cj.items()) {
        if (key == "type") continue;
        // Gives errors a name such as "SoundSource.volume".
        r.fieldName = t.name() + "." + key;
        if (key == "enabled") {
            bool on = true;
            FieldIO<bool>::read(value, on, r);
            // "enabled" is common to all components and is handled before the field lookup. The
            // member is written directly, because no hooks may run while the tree is being built.
            c->enabled_ = on;
            continue;
        }
        const FieldInfo* f = t.field(key);
        if (!f) r.fail("component '" + t.name() + "' has no field '" + key + "'");
        f->read(*c, value, r);
    }
    r.fieldName.clear();
}

}  // namespace eng
