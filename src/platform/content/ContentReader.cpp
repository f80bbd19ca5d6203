/*
 * Reads JSON values into typed fields and resolves the references between objects, and turns
 * whatever does not fit into a ContentError that says where it is. The FieldIO readers check a
 * value's kind and range and report through ContentReader::fail(), which adds the current file,
 * object and field and throws. Code after a failed check therefore never runs. References are
 * queued while objects are built, and resolveDeferred() runs them once the targets exist, with
 * resolveNode() finding nodes by path.
 */
#include "platform/content/ContentReader.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/LayerMask.h"

namespace eng {

namespace {
// Gives, for example, "content error: level.json: object 'Door': field 'layer': layer must be
// 0..31". The field part is left out when there is none.
std::string describe(const std::string& file, const std::string& path, const std::string& field, const std::string& detail) {
    std::string s = "content error: " + file;
    s += ": object '" + (path.empty() ? std::string("(document)") : path) + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    s += ": " + detail;
    return s;
}
}  // namespace

// The base class is initialised before the members, so describe() still sees the strings whole
// before they are moved from.
ContentError::ContentError(std::string f, std::string p, std::string fld, std::string d)
    : std::runtime_error(describe(f, p, fld, d)), file(std::move(f)), objectPath(std::move(p)), field(std::move(fld)), detail(std::move(d)) {}

ContentError::ContentError(Worded, std::string message, std::string f, std::string p, std::string fld, std::string d)
    : std::runtime_error(std::move(message)), file(std::move(f)), objectPath(std::move(p)), field(std::move(fld)), detail(std::move(d)) {}

// For errors whose place is not an object path. The message is put together first, because the
// strings are moved away in the return.
ContentError ContentError::worded(std::string file, std::string place, std::string property, std::string detail) {
    std::string s = "content error: " + file;
    if (!place.empty()) s += ": " + place;
    if (!property.empty()) s += ": property '" + property + "'";
    s += ": " + detail;
    return ContentError(Worded{}, std::move(s), std::move(file), std::move(place), std::move(property), std::move(detail));
}

ContentReader::ContentReader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

Resources& ContentReader::resources() { return engine_.resources(); }

void ContentReader::fail(const std::string& detail) const {
    // When the fault lies in another file than the one being loaded, both are named, as in
    // "door.json (used by level.json)".
    std::string where = sourceFile.empty() || sourceFile == file_ ? file_ : sourceFile + " (used by " + file_ + ")";
    throw ContentError(where, objectPath, fieldName, detail);
}

std::string jsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "int";
        case nlohmann::json::value_t::number_float: return "number";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::object: return "object";
        default: return "value";
    }
}

std::string excerpt(const nlohmann::json& j) {
    // Characters of a quoted value; a field's value seldom needs more to be recognised.
    constexpr size_t kExcerptChars = 48;
    // With the replace handler a string that is not valid UTF-8 is still printed; by default
    // dump() would throw and hide the real error.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kExcerptChars) return text;
    // Taken before the cut, so a text of 100 characters ends in "... (100 characters)".
    size_t total = text.size();
    text.resize(kExcerptChars);
    return text + "... (" + std::to_string(total) + " characters)";
}

// The caller must have checked that j is a number. The range is tested as a double, since 1e39
// does not fit a float and has to be refused before the conversion.
float finiteFloat(const nlohmann::json& j, ContentReader& r) {
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        r.fail("expected a finite number, got " + excerpt(j));
    return float(d);
}

// %g keeps the limits short: a bound of 1e6 prints as 1e+06.
std::string outOfRange(double lo, double hi, const nlohmann::json& got) {
    char text[96];
    std::snprintf(text, sizeof text, "must lie between %g and %g, got ", lo, hi);
    return text + excerpt(got);
}

// out needs room for maxCount numbers. Places beyond the array's length are not written, so
// callers fill in their defaults first.
void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* what, ContentReader& r) {
    if (!j.is_array() || int(j.size()) < minCount || int(j.size()) > maxCount)
        r.fail(std::string("expected ") + what + ", got " + excerpt(j));
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) r.fail(std::string("expected ") + what + ", got " + excerpt(j));
        out[i] = finiteFloat(j[i], r);
    }
}

// Takes the integers 0 and 1 as well as true and false. 2 and 1.0 are refused.
void FieldIO<bool>::read(const nlohmann::json& j, bool& v, ContentReader& r) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) v = j.get<int64_t>() == 1;
    else r.fail("expected bool, got " + jsonTypeName(j));
}

void FieldIO<int>::read(const nlohmann::json& j, int& v, ContentReader& r) {
    if (!j.is_number_integer()) r.fail("expected int, got " + jsonTypeName(j));
    // Read as 64 bits first, so that 3000000000 is reported instead of wrapping to a negative int.
    int64_t x = j.get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX) r.fail("int out of range");
    v = int(x);
}

void FieldIO<float>::read(const nlohmann::json& j, float& v, ContentReader& r) {
    if (!j.is_number()) r.fail("expected number, got " + jsonTypeName(j));
    v = finiteFloat(j, r);
}

void FieldIO<double>::read(const nlohmann::json& j, double& v, ContentReader& r) {
    if (!j.is_number()) r.fail("expected number, got " + jsonTypeName(j));
    v = j.get<double>();
    // Only infinity and NaN are refused here. The float limit does not apply, so 1e39 is fine.
    if (!std::isfinite(v)) r.fail("expected a finite number, got " + excerpt(j));
}

void FieldIO<std::string>::read(const nlohmann::json& j, std::string& v, ContentReader& r) {
    if (!j.is_string()) r.fail("expected string, got " + jsonTypeName(j));
    v = j.get<std::string>();
}

// Both numbers are written through &v.x, so x and y must stay neighbouring floats in that order.
void FieldIO<Vec2>::read(const nlohmann::json& j, Vec2& v, ContentReader& r) { readFloats(j, &v.x, 2, 2, "vec2 [x, y]", r); }

void FieldIO<Vec3>::read(const nlohmann::json& j, Vec3& v, ContentReader& r) {
    // [4, 5] becomes (4, 5, 0).
    float f[3] = {0, 0, 0};
    readFloats(j, f, 2, 3, "vec3 [x, y] or [x, y, z]", r);
    v = {f[0], f[1], f[2]};
}

// Fills four floats in a row from &v.x, so the members must keep the order x, y, w, h.
void FieldIO<Rect>::read(const nlohmann::json& j, Rect& v, ContentReader& r) { readFloats(j, &v.x, 4, 4, "rect [x, y, w, h]", r); }

namespace content {
bool isNull(const nlohmann::json& j) { return j.is_null(); }
size_t arraySize(const nlohmann::json& j, ContentReader& r, const char* what) {
    if (!j.is_array()) r.fail(std::string("expected ") + what + ", got " + jsonTypeName(j));
    return j.size();
}
// The index is not checked, so it must be below the size arraySize() gave.
const nlohmann::json& item(const nlohmann::json& j, size_t index) { return j[index]; }
// A value of another kind returns false and leaves out untouched, so the caller can try something
// else. stringOf() below fails the load instead.
bool asInt(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) return false;
    out = j.get<int>();
    return true;
}
bool asString(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
std::string stringOf(const nlohmann::json& j, ContentReader& r, const char* what) {
    if (!j.is_string()) r.fail(std::string("expected ") + what + ", got " + jsonTypeName(j));
    return j.get<std::string>();
}
}  // namespace content

void FieldIO<Color>::read(const nlohmann::json& j, Color& v, ContentReader& r) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned rr = 0, gg = 0, bb = 0, aa = 255;
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Each digit is checked beforehand, because sscanf would stop quietly at a bad one and
        // leave the rest at their starting values.
        for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i]));
        if (ok) {
            std::sscanf(s.c_str() + 1, "%02x%02x%02x", &rr, &gg, &bb);
            // Alpha sits at characters 7 and 8, after '#' and three pairs. "#ff800040" gives 255,
            // 128, 0 and 64, or about (1, 0.5, 0, 0.25). Without the last pair alpha stays 255.
            if (s.size() == 9) std::sscanf(s.c_str() + 7, "%02x", &aa);
            v = {rr / 255.0f, gg / 255.0f, bb / 255.0f, aa / 255.0f};
            return;
        }
        r.fail("expected colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + excerpt(j));
    }
    float f[4] = {1, 1, 1, 1};
    readFloats(j, f, 3, 4, "colour [r, g, b] or [r, g, b, a] in 0..1", r);
    v = {f[0], f[1], f[2], f[3]};
}

void FieldIO<Quat>::read(const nlohmann::json& j, Quat& v, ContentReader& r) {
    if (j.is_number()) {
        // A single number turns about z, which is all a flat scene needs: 90 is the same as [0, 0,
        // 90].
        v = Quat::euler(0, 0, finiteFloat(j, r));
        return;
    }
    float f[3] = {0, 0, 0};
    readFloats(j, f, 3, 3, "rotation: z degrees or Euler degrees [x, y, z]", r);
    v = Quat::euler(f[0], f[1], f[2]);
}

void FieldIO<LayerMask>::read(const nlohmann::json& j, LayerMask& v, ContentReader& r) {
    if (j.is_number_integer()) {
        // A number is taken as the bits themselves, not as a layer: 3 means layers 0 and 1, and -1
        // sets all 32 bits.
        v.bits = uint32_t(j.get<int64_t>());
        return;
    }
    if (!j.is_array()) r.fail("expected a layer mask: a number or a list of layers 0..31, got " + excerpt(j));
    v.bits = 0;
    for (auto& e : j) {
        if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 31) r.fail("layer must be 0..31, got " + excerpt(e));
        // The list [0, 3] gives 1 | 8 = 9, and an empty list selects no layer. Repeated layers do
        // no harm.
        v.bits |= 1u << e.get<int64_t>();
    }
}

// The start of the path chooses where to look: "@" an anchor, "/" the roots being built and then
// the engine, otherwise below base if there is one. Without a base, a plain path is searched like
// one with "/". An unknown anchor or a miss below base is not looked for elsewhere, and finding
// nothing fails the load.
Node* ContentReader::resolveNode(const std::string& path, Node* base) {
    Node* found = nullptr;
    if (!path.empty() && path[0] == '@') {
        size_t slash = path.find('/');
        // "@12/Door" looks up "@12" and searches for "Door" below that node. Without a slash the
        // whole path is the key.
        auto it = anchors.find(path.substr(0, slash));
        if (it != anchors.end()) found = slash == std::string::npos ? it->second : it->second->find(path.substr(slash + 1));
    } else if (!path.empty() && path[0] == '/') {
        // What is being built comes first: while a scene reloads itself the old copy is still
        // loaded, and a reference into it would die with it.
        std::string rest = path.substr(1);
        size_t slash = rest.find('/');
        for (Node* root : roots) {
            // Roots may share a name, so the search goes on to the next one when the rest of the
            // path is not found below this one.
            if (root->name == rest.substr(0, slash)) found = slash == std::string::npos ? root : root->find(rest.substr(slash + 1));
            if (found) break;
        }
        if (!found) found = engine_.find(rest, true);
    } else if (base) {
        found = base->find(path);
    } else {
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (Node* root : roots) {
            if (root->name != head) continue;
            found = slash == std::string::npos ? root : root->find(path.substr(slash + 1));
            if (found) break;
        }
        if (!found) found = engine_.find(path, true);
    }
    if (found && remapFrom && remapTo && (found == remapFrom || found->isChildOf(remapFrom))) {
        // Same relative place under the copy.
        std::vector<int> steps;
        // Collected from the node upwards, so the steps are replayed backwards from remapTo. For
        // child 2 of child 0 they are 2, 0, and the way down is child 0, then child 2.
        for (Node* n = found; n != remapFrom; n = n->parent()) steps.push_back(n->siblingIndex());
        Node* m = remapTo;
        for (auto it = steps.rbegin(); it != steps.rend() && m; ++it)
            m = *it < m->childCount() ? m->child(*it) : nullptr;
        // If the copy has no node at that place, the original stays the result.
        if (m) found = m;
    }
    if (!found) fail("no object at path '" + path + "'");
    return found;
}

void ContentReader::resolveDeferred() {
    // References may queue more references (nested templates); run until none are left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call: a function that queues another may make the vector grow,
        // which would move the one being run.
        auto fn = std::move(deferred_[i]);
        // Cleared each time, so that an error is not put down to a file an earlier reference had
        // set.
        sourceFile.clear();
        fn();
    }
    deferred_.clear();
}

}  // namespace eng
