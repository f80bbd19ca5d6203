// Reading content: the context of one document load (a scene or a template), its errors and
// its deferred references, and how each field type is read from JSON.
//
// Content errors are exceptions inside loaders only; the load boundary catches them and
// reports one line naming the file, the object path and the field.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/content/Resources.h"

namespace eng {

class Engine;

struct ContentError : std::runtime_error {
    std::string file, objectPath, field, detail;
    ContentError(std::string file_, std::string objectPath_, std::string field_, std::string detail_);
    // An error whose place is already in words (a map names its layers and object ids, not
    // object paths): "<file>: <place>: property '<property>': <detail>".
    static ContentError worded(std::string file, std::string place, std::string property, std::string detail);

private:
    struct Worded {};
    ContentError(Worded, std::string message, std::string file_, std::string place_, std::string field_, std::string detail_);
};

// A set of physics layers, as content writes it: a number (the bit mask) or a list of layers.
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

class ContentReader {
public:
    ContentReader(Engine& engine, std::string file);

    Engine& engine() { return engine_; }
    Resources& resources();
    const std::string& file() const { return file_; }

    // Where the reader is, for messages. sourceFile is the template file the current object
    // came from, when that is not the document's own file.
    std::string sourceFile;
    std::string objectPath;
    std::string fieldName;

    [[noreturn]] void fail(const std::string& detail) const;

    // A reference to resolve once every object of the document exists.
    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    // Finds a node by path. Inside a template instance paths start at the instance's root
    // ("." is the root itself); a path "@id[/child...]" starts at an anchor; elsewhere the first segment names a root of the document or of
    // the scene. A leading "/" always starts at the scene's roots. Fails the load when absent.
    Node* resolveNode(const std::string& path, Node* base);
    // Objects named by anchor ("@12", a map object's id): a path may start with one.
    std::map<std::string, Node*> anchors;
    // The root of the template instance being read, if any.
    Node* base = nullptr;
    // A copy of an object remaps references into the original onto the copy.
    Node* remapFrom = nullptr;
    Node* remapTo = nullptr;
    // The root(s) of the document being read, in order.
    std::vector<Node*> roots;
    // Runs every deferred reference (each with its own object path and field for messages).
    void resolveDeferred();

    template <class T> T* loadResource(const std::string& path) {
        std::string err;
        T* r = resources().template load<T>(path, &err);
        if (!r) fail(err);
        return r;
    }

private:
    Engine& engine_;
    std::string file_;
    std::vector<std::function<void()>> deferred_;
};

std::string jsonTypeName(const nlohmann::json& j);
// A value as a message quotes it: its JSON text, cut short (a whole tile grid or a long
// array would bury the line that matters).
std::string excerpt(const nlohmann::json& j);
// A number content gives as a float: finite and within float's range (1e39 would otherwise
// read silently as infinity); fails the load naming the field otherwise.
float finiteFloat(const nlohmann::json& j, ContentReader& r);
// Whether a value lies in [lo, hi] (each part of a vector); fields declared with a range use it.
inline bool withinRange(double v, double lo, double hi) { return v >= lo && v <= hi; }
inline bool withinRange(const Vec2& v, double lo, double hi) { return withinRange(v.x, lo, hi) && withinRange(v.y, lo, hi); }
inline bool withinRange(const Vec3& v, double lo, double hi) {
    return withinRange(v.x, lo, hi) && withinRange(v.y, lo, hi) && withinRange(v.z, lo, hi);
}
// The message for a value outside [lo, hi].
std::string outOfRange(double lo, double hi, const nlohmann::json& got);

// ---- field types ------------------------------------------------------------------------

// Reads one field type from content; specialised below for every supported type.
template <class T, class Enable = void> struct FieldIO;

template <class T, class Enable> struct FieldIO {
    static_assert(sizeof(T) == 0, "this field type cannot be read from content");
};

template <> struct FieldIO<bool> {
    static std::string typeName() { return "bool"; }
    static void read(const nlohmann::json& j, bool& v, ContentReader& r) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) v = j.get<int64_t>() == 1;
        else r.fail("expected bool, got " + jsonTypeName(j));
    }
};

template <> struct FieldIO<int> {
    static std::string typeName() { return "int"; }
    static void read(const nlohmann::json& j, int& v, ContentReader& r) {
        if (!j.is_number_integer()) r.fail("expected int, got " + jsonTypeName(j));
        int64_t x = j.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) r.fail("int out of range");
        v = int(x);
    }
};

template <> struct FieldIO<float> {
    static std::string typeName() { return "float"; }
    static void read(const nlohmann::json& j, float& v, ContentReader& r) {
        if (!j.is_number()) r.fail("expected number, got " + jsonTypeName(j));
        v = finiteFloat(j, r);
    }
};

template <> struct FieldIO<double> {
    static std::string typeName() { return "double"; }
    static void read(const nlohmann::json& j, double& v, ContentReader& r) {
        if (!j.is_number()) r.fail("expected number, got " + jsonTypeName(j));
        v = j.get<double>();
        if (!std::isfinite(v)) r.fail("expected a finite number, got " + excerpt(j));
    }
};

template <> struct FieldIO<std::string> {
    static std::string typeName() { return "string"; }
    static void read(const nlohmann::json& j, std::string& v, ContentReader& r) {
        if (!j.is_string()) r.fail("expected string, got " + jsonTypeName(j));
        v = j.get<std::string>();
    }
};

void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* what, ContentReader& r);

template <> struct FieldIO<Vec2> {
    static std::string typeName() { return "vec2"; }
    static void read(const nlohmann::json& j, Vec2& v, ContentReader& r) { readFloats(j, &v.x, 2, 2, "vec2 [x, y]", r); }
};
template <> struct FieldIO<Vec3> {
    static std::string typeName() { return "vec3"; }
    static void read(const nlohmann::json& j, Vec3& v, ContentReader& r) {
        float f[3] = {0, 0, 0};
        readFloats(j, f, 2, 3, "vec3 [x, y] or [x, y, z]", r);
        v = {f[0], f[1], f[2]};
    }
};
template <> struct FieldIO<Color> {
    static std::string typeName() { return "colour"; }
    static void read(const nlohmann::json& j, Color& v, ContentReader& r);
};
template <> struct FieldIO<Quat> {
    static std::string typeName() { return "rotation"; }
    static void read(const nlohmann::json& j, Quat& v, ContentReader& r);
};
template <> struct FieldIO<Rect> {
    static std::string typeName() { return "rect"; }
    static void read(const nlohmann::json& j, Rect& v, ContentReader& r) { readFloats(j, &v.x, 4, 4, "rect [x, y, w, h]", r); }
};
template <> struct FieldIO<LayerMask> {
    static std::string typeName() { return "layer mask"; }
    static void read(const nlohmann::json& j, LayerMask& v, ContentReader& r);
};

template <class T> struct FieldIO<std::vector<T>> {
    static std::string typeName() { return "array<" + FieldIO<T>::typeName() + ">"; }
    static void read(const nlohmann::json& j, std::vector<T>& v, ContentReader& r) {
        if (!j.is_array()) r.fail("expected array, got " + jsonTypeName(j));
        v.clear();
        v.resize(j.size());
        std::string field = r.fieldName;
        for (size_t i = 0; i < j.size(); ++i) {
            r.fieldName = field + "[" + std::to_string(i) + "]";
            FieldIO<T>::read(j[i], v[i], r);
        }
        r.fieldName = field;
    }
};

// Enums are read as their underlying number or, when the enum provides names, as a string.
template <class E> struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string typeName() { return "enum"; }
    static void read(const nlohmann::json& j, E& v, ContentReader& r) {
        if (j.is_number_integer()) { v = E(j.get<int>()); return; }
        if constexpr (requires { enumFromName(std::string(), v); }) {
            if (j.is_string() && enumFromName(j.get<std::string>(), v)) return;
        }
        r.fail("expected enum value, got " + excerpt(j));
    }
};

// A reference to a node or to a component of a node, by path; null clears it.
template <class T> struct FieldIO<Handle<T>> {
    static std::string typeName() { return std::is_same_v<T, Node> ? "node" : "component reference"; }
    static void read(const nlohmann::json& j, Handle<T>& h, ContentReader& r) {
        if (j.is_null()) { h.reset(); return; }
        if (!j.is_string()) r.fail("expected a path string, got " + jsonTypeName(j));
        std::string path = j.get<std::string>();
        std::string objectPath = r.objectPath, field = r.fieldName, source = r.sourceFile;
        Handle<T>* target = &h;
        Node* base = r.base;
        r.defer([target, path, objectPath, field, source, base, &r] {
            r.sourceFile = source;
            r.objectPath = objectPath;
            r.fieldName = field;
            Node* n = r.resolveNode(path, base);
            if constexpr (std::is_same_v<T, Node>) {
                *target = n;
            } else {
                T* c = n->get<T>();
                if (!c) r.fail("object '" + path + "' has no component of the required type");
                *target = c;
            }
        });
    }
};

// A resource by path (sprites, sounds, templates, controllers); null clears it.
template <class T> struct FieldIO<T*, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
    static std::string typeName() { return "resource"; }
    static void read(const nlohmann::json& j, T*& v, ContentReader& r) {
        if (j.is_null()) { v = nullptr; return; }
        if (!j.is_string()) r.fail("expected a resource path, got " + jsonTypeName(j));
        v = r.loadResource<std::remove_const_t<T>>(j.get<std::string>());
    }
};

}  // namespace eng
