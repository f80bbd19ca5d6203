// Reading content: the context of one document load (a scene or a template), its errors and
// its deferred references, and how each field type is read from JSON.
//
// Content errors are exceptions inside loaders only; the load boundary catches them and
// reports one line naming the file, the object path and the field.
//
// Only the declaration of the JSON type is seen here: the field readers below reach the
// values through small functions, so that every component header stays free of the parser.
// A .cpp that walks JSON itself includes <nlohmann/json.hpp>.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    static void read(const nlohmann::json& j, bool& v, ContentReader& r);
};
template <> struct FieldIO<int> {
    static std::string typeName() { return "int"; }
    static void read(const nlohmann::json& j, int& v, ContentReader& r);
};
template <> struct FieldIO<float> {
    static std::string typeName() { return "float"; }
    static void read(const nlohmann::json& j, float& v, ContentReader& r);
};
template <> struct FieldIO<double> {
    static std::string typeName() { return "double"; }
    static void read(const nlohmann::json& j, double& v, ContentReader& r);
};
template <> struct FieldIO<std::string> {
    static std::string typeName() { return "string"; }
    static void read(const nlohmann::json& j, std::string& v, ContentReader& r);
};

// Reads 2..4 numbers [x, y, ...] into out; fails naming `what` otherwise.
void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* what, ContentReader& r);

template <> struct FieldIO<Vec2> {
    static std::string typeName() { return "vec2"; }
    static void read(const nlohmann::json& j, Vec2& v, ContentReader& r);
};
template <> struct FieldIO<Vec3> {
    static std::string typeName() { return "vec3"; }
    static void read(const nlohmann::json& j, Vec3& v, ContentReader& r);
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
    static void read(const nlohmann::json& j, Rect& v, ContentReader& r);
};

// The few views of a JSON value the generic readers need.
namespace content {
bool isNull(const nlohmann::json& j);
// The size of an array; fails the load with "expected <what>, got <type>" otherwise.
size_t arraySize(const nlohmann::json& j, ContentReader& r, const char* what);
const nlohmann::json& item(const nlohmann::json& j, size_t index);
bool asInt(const nlohmann::json& j, int& out);
bool asString(const nlohmann::json& j, std::string& out);
// A string; fails the load with "expected <what>, got <type>" otherwise.
std::string stringOf(const nlohmann::json& j, ContentReader& r, const char* what);
}  // namespace content

template <class T> struct FieldIO<std::vector<T>> {
    static std::string typeName() { return "array<" + FieldIO<T>::typeName() + ">"; }
    static void read(const nlohmann::json& j, std::vector<T>& v, ContentReader& r) {
        size_t n = content::arraySize(j, r, "array");
        v.clear();
        v.resize(n);
        std::string field = r.fieldName;
        for (size_t i = 0; i < n; ++i) {
            r.fieldName = field + "[" + std::to_string(i) + "]";
            FieldIO<T>::read(content::item(j, i), v[i], r);
        }
        r.fieldName = field;
    }
};

// Enums are read as their underlying number or, when the enum provides names, as a string.
template <class E> struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string typeName() { return "enum"; }
    static void read(const nlohmann::json& j, E& v, ContentReader& r) {
        int n = 0;
        if (content::asInt(j, n)) { v = E(n); return; }
        if constexpr (requires { enumFromName(std::string(), v); }) {
            std::string name;
            if (content::asString(j, name) && enumFromName(name, v)) return;
        }
        r.fail("expected enum value, got " + excerpt(j));
    }
};

// A reference to a node or to a component of a node, by path; null clears it.
template <class T> struct FieldIO<Handle<T>> {
    static std::string typeName() { return std::is_same_v<T, Node> ? "node" : "component reference"; }
    static void read(const nlohmann::json& j, Handle<T>& h, ContentReader& r) {
        if (content::isNull(j)) { h.reset(); return; }
        std::string path = content::stringOf(j, r, "a path string");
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
        if (content::isNull(j)) { v = nullptr; return; }
        v = r.loadResource<std::remove_const_t<T>>(content::stringOf(j, r, "a resource path"));
    }
};

}  // namespace eng
