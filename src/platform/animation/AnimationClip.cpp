/*
 * Turns JSON clip descriptions into checked `AnimationClip` objects and computes a track's value
 * at a given time. `loadResource` reads and parses a file and hands the JSON to `fromJson`, which
 * runs a `ClipParser` over it. The parser resolves each track's target first, because the kind of
 * value found there decides how its keys are read. Content errors are thrown as `ClipError` and
 * caught in `fromJson`, which drops the half-filled clip and returns null with a message. A table
 * of resource types, filled by registration before clips load, says which pointer fields can be
 * keyed.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"

namespace eng {

namespace {

// A function-local static is built on first use, so registrations made by static initialisers,
// such as kSpriteKeys below, work whatever order the files are initialised in.
std::map<std::type_index, AnimationClip::ResourceType>& resourceTypes() {
    static std::map<std::type_index, AnimationClip::ResourceType> m;
    return m;
}

// Thrown inside the parser only; fromJson turns it into one message.
struct ClipError {
    // `where` is the spot inside the clip, such as tracks[0].keys[2]; `fromJson` puts the clip's
    // own name in front.
    std::string where, detail;
};

// Sprite frames are the resource that clips key most (renderers and interface images).
const bool kSpriteKeys = (AnimationClip::registerResourceType<Sprite>(), true);

}  // namespace

// Registering the same field type again replaces the earlier entry.
void AnimationClip::addResourceType(std::type_index fieldType, ResourceType t) { resourceTypes()[fieldType] = std::move(t); }

// Null means the type is not registered. The pointer stays valid when more types are added, since
// std::map doesn't move its nodes.
const AnimationClip::ResourceType* AnimationClip::resourceType(std::type_index fieldType) {
    auto it = resourceTypes().find(fieldType);
    return it == resourceTypes().end() ? nullptr : &it->second;
}

// Needs at least one key and keys sorted by time; the parser refuses tracks that break either
// rule.
AnimationClip::Key AnimationClip::Track::sample(float time) const {
    // Keys are few per track; the first key at or after `time` by binary search.
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it == keys.begin()) return keys.front();
    if (it == keys.end()) return keys.back();
    // With two keys at the same time, an exact hit gives the first, while a time just after starts
    // from the second, which makes a sudden jump.
    if (it->time == time) return *it;
    const Key& a = *(it - 1);
    const Key& b = *it;
    if (step) return a;
    // Here a.time < time < b.time, so the divisor is above zero. Keys at 0 and 0.8 with time 0.2
    // give u = 0.25, a quarter of the way from a to b.
    float u = (time - a.time) / (b.time - a.time);
    Key k = a;
    k.time = time;
    for (int i = 0; i < 4; ++i) k.v[i] = a.v[i] + (b.v[i] - a.v[i]) * u;
    return k;
}

// Reads one clip. Its methods throw through `fail` instead of returning errors, so code after a
// check can rely on what was checked. The `at` arguments carry the path to the value being read,
// for the message.
struct ClipParser {
    Resources& res;
    std::string where;

    [[noreturn]] void fail(const std::string& at, const std::string& detail) const { throw ClipError{at, detail}; }

    static std::string describe(const nlohmann::json& j) {
        // Bytes that are not valid UTF-8 are replaced, because `dump` would by default throw while
        // the error message is being built.
        std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // Long values are cut to 57 characters plus the dots, 60 in all.
        return s.size() > 60 ? s.substr(0, 57) + "..." : s;
    }

    float number(const nlohmann::json& j, const std::string& at) const {
        if (!j.is_number()) fail(at, "expected a number, got " + describe(j));
        double d = j.get<double>();
        // Written as a negated <= so that NaN fails as well. A number such as 1e39 fits a double
        // but not a float, and is refused before the cast.
        if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) fail(at, "expected a finite number, got " + describe(j));
        return float(d);
    }

    void readValue(const nlohmann::json& j, AnimationClip::Track& t, AnimationClip::Key& k, const std::string& at) const {
        using V = AnimationClip::Value;
        switch (t.value) {
            case V::Bool:
                // A bool is kept as 1 or 0 in v[0]; the Animator reads it back as above 0.5.
                if (j.is_boolean()) k.v[0] = j.get<bool>() ? 1.0f : 0.0f;
                else if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) k.v[0] = float(j.get<int>());
                else fail(at, "expected true or false, got " + describe(j));
                return;
            case V::Int:
                if (!j.is_number_integer()) fail(at, "expected an integer, got " + describe(j));
                k.v[0] = float(j.get<int>());
                return;
            case V::Float:
                k.v[0] = number(j, at);
                return;
            case V::Vec2:
            case V::Vec3: {
                // A Vec2 takes exactly two numbers. A Vec3 takes two or three, and with two the
                // Animator leaves z as it is.
                int maxDims = t.value == V::Vec2 ? 2 : 3;
                if (!j.is_array() || j.size() < 2 || int(j.size()) > maxDims)
                    fail(at, std::string("expected ") + (maxDims == 2 ? "[x, y]" : "[x, y] or [x, y, z]") + ", got " + describe(j));
                int dims = int(j.size());
                // This key is not in t.keys yet, so an empty list means it is the first one, and
                // it fixes the count for the rest.
                if (t.keys.empty()) t.dims = dims;
                else if (dims != t.dims) fail(at, "every key of a track needs the same number of components");
                for (int i = 0; i < dims; ++i) k.v[i] = number(j[size_t(i)], at);
                return;
            }
            case V::Color: {
                Color c;
                if (j.is_string()) {
                    std::string s = j.get<std::string>();
                    unsigned rr = 0, gg = 0, bb = 0, aa = 255;
                    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
                    // Digits are checked before sscanf, which would stop at a bad character and
                    // leave the remaining channels at their defaults. The cast matters because
                    // isxdigit is undefined for negative char values.
                    for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i]));
                    if (!ok) fail(at, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + describe(j));
                    std::sscanf(s.c_str() + 1, "%02x%02x%02x", &rr, &gg, &bb);
                    // Alpha sits at characters 7 and 8. Without it aa stays 255, so "#ff8000"
                    // becomes 1, 0.502, 0, 1.
                    if (s.size() == 9) std::sscanf(s.c_str() + 7, "%02x", &aa);
                    c = {rr / 255.0f, gg / 255.0f, bb / 255.0f, aa / 255.0f};
                } else {
                    if (!j.is_array() || j.size() < 3 || j.size() > 4)
                        fail(at, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + describe(j));
                    // Array channels are taken as given, with no scaling or limit to 0..1; a
                    // missing alpha means 1.
                    c = {number(j[0], at), number(j[1], at), number(j[2], at), j.size() == 4 ? number(j[3], at) : 1.0f};
                }
                k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b, k.v[3] = c.a;
                return;
            }
            case V::Resource: {
                if (!j.is_string()) fail(at, "expected a resource path, got " + describe(j));
                // Not null here: `bindTarget` chooses Value::Resource only after finding this
                // entry.
                const auto* rt = AnimationClip::resourceType(t.field->type);
                std::string err;
                k.resource = rt->load(res, j.get<std::string>(), err);
                if (!k.resource) fail(at, err);
                return;
            }
        }
    }

    // Which field of which component a track keys, and the kind of value it holds.
    void bindTarget(const nlohmann::json& tj, AnimationClip::Track& t, const std::string& at) const {
        using T = AnimationClip::Target;
        using V = AnimationClip::Value;
        std::string property = tj.value("property", "");
        if (tj.contains("property") && !tj["property"].is_string()) fail(at + ".property", "expected a string");
        // Three ways lead on from here: an explicit component and field, a built-in property that
        // returns at once, or a shorthand that fills in the component and goes on to the field
        // lookup.
        if (tj.contains("component") || tj.contains("field")) {
            if (!property.empty()) fail(at, "give either \"property\" or \"component\" and \"field\", not both");
            if (!tj.contains("component") || !tj["component"].is_string() || !tj.contains("field") || !tj["field"].is_string())
                fail(at, "a component track needs \"component\" and \"field\" strings");
            t.component = tj["component"].get<std::string>();
            property = tj["field"].get<std::string>();
        } else if (property == "position" || property == "scale") {
            t.target = property == "position" ? T::Position : T::Scale;
            t.value = V::Vec3;
            return;
        } else if (property == "rotation") {
            t.target = T::RotationZ;
            t.value = V::Float;
            return;
        } else if (property == "active") {
            t.target = T::Active;
            t.value = V::Bool;
            return;
        } else if (property == "sprite" || property == "color") {
            // The property word doubles as the name of the field looked up on SpriteRenderer.
            t.component = "SpriteRenderer";
        } else {
            fail(at + ".property", "unknown property '" + property +
                                       "' (expected position, scale, rotation, active, sprite, color, or component + field)");
        }
        // Names are resolved while loading, so a misspelt component or field is reported then and
        // not when the clip plays.
        const TypeInfo* type = TypeInfo::find(t.component);
        if (!type) fail(at + ".component", "no component type '" + t.component + "'");
        t.field = type->field(property);
        if (!t.field) fail(at + ".field", "component '" + t.component + "' has no field '" + property + "'");
        t.target = T::Field;
        // The C++ type of the field picks the key format. Types outside this list must be
        // registered as resources, or the track is refused.
        std::type_index ft = t.field->type;
        if (ft == typeid(bool)) t.value = V::Bool;
        else if (ft == typeid(int)) t.value = V::Int;
        else if (ft == typeid(float)) t.value = V::Float;
        else if (ft == typeid(Vec2)) t.value = V::Vec2;
        else if (ft == typeid(Vec3)) t.value = V::Vec3;
        else if (ft == typeid(Color)) t.value = V::Color;
        else if (AnimationClip::resourceType(ft)) {
            t.value = V::Resource;
            // Copied into the track so that playing needs no table lookup.
            t.assignResource = AnimationClip::resourceType(ft)->assign;
        } else
            fail(at + ".field", "field '" + t.component + "." + property + "' (" + t.field->typeName + ") cannot be animated");
    }

    AnimationClip::Track track(const nlohmann::json& tj, const std::string& at) const {
        if (!tj.is_object()) fail(at, "a track must be an object");
        AnimationClip::Track t;
        if (tj.contains("path")) {
            if (!tj["path"].is_string()) fail(at + ".path", "expected a child path string");
            t.path = tj["path"].get<std::string>();
            // A lone dot means the same as an empty path.
            if (t.path == ".") t.path.clear();
        }
        // Must come before the keys are read, since `readValue` depends on t.value and, for
        // resources, on t.field.
        bindTarget(tj, t, at);
        using V = AnimationClip::Value;
        bool numeric = t.value == V::Float || t.value == V::Vec2 || t.value == V::Vec3 || t.value == V::Color;
        std::string interp = tj.value("interpolation", numeric ? "linear" : "step");
        if (interp != "linear" && interp != "step") fail(at + ".interpolation", "expected \"linear\" or \"step\"");
        // Bools, ints and resources can't be blended, so they step even when the clip asks for
        // linear.
        t.step = interp == "step" || !numeric;
        if (t.value == V::Vec2) t.dims = 2;
        if (t.value == V::Color) t.dims = 4;
        // Missing keys become a null value, which fails the array test below with the same message
        // as an empty array.
        const auto& keys = tj.contains("keys") ? tj["keys"] : nlohmann::json();
        if (!keys.is_array() || keys.empty()) fail(at + ".keys", "a track needs a non-empty array of [time, value] keys");
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string kat = at + ".keys[" + std::to_string(i) + "]";
            if (!keys[i].is_array() || keys[i].size() != 2) fail(kat, "expected [time, value]");
            AnimationClip::Key k;
            k.time = number(keys[i][0], kat);
            if (k.time < 0) fail(kat, "key times must not be negative");
            // Equal times are allowed; going back is not, as `sample` searches by time.
            if (!t.keys.empty() && k.time < t.keys.back().time) fail(kat, "keys must be in time order");
            readValue(keys[i][1], t, k, kat);
            t.keys.push_back(k);
        }
        return t;
    }

    AnimationClip::Event event(const nlohmann::json& ej, const std::string& at) const {
        if (!ej.is_object() || !ej.contains("function") || !ej["function"].is_string())
            fail(at, "an event needs a \"time\" and a \"function\" name");
        AnimationClip::Event e;
        // A missing time turns into null, which `number` refuses, so the time is required.
        e.time = number(ej.value("time", nlohmann::json()), at + ".time");
        if (e.time < 0) fail(at + ".time", "event times must not be negative");
        e.function = ej["function"].get<std::string>();
        if (ej.contains("argument")) {
            const auto& a = ej["argument"];
            // Integers are tested before general numbers, because is_number is true for them too
            // and 2 would arrive as a float. A null argument counts as none given.
            if (a.is_boolean()) e.argument = a.get<bool>();
            else if (a.is_number_integer()) e.argument = a.get<int>();
            else if (a.is_number()) e.argument = number(a, at + ".argument");
            else if (a.is_string()) e.argument = a.get<std::string>();
            else if (!a.is_null()) fail(at + ".argument", "expected a bool, number or string");
        }
        return e;
    }

    void clip(const nlohmann::json& j, AnimationClip& c) const {
        if (!j.is_object()) fail("(clip)", "a clip must be a JSON object");
        // Refusing unknown keys makes a misspelt "loop" an error instead of a clip that quietly
        // doesn't loop.
        for (auto& [key, _] : j.items())
            if (key != "length" && key != "loop" && key != "tracks" && key != "events")
                fail(key, "unknown clip key (expected length, loop, tracks, events)");
        float last = 0;
        if (j.contains("tracks")) {
            if (!j["tracks"].is_array()) fail("tracks", "expected an array");
            for (size_t i = 0; i < j["tracks"].size(); ++i) {
                c.tracks_.push_back(track(j["tracks"][i], "tracks[" + std::to_string(i) + "]"));
                // `track` guarantees at least one key, and the last one is the latest.
                last = std::max(last, c.tracks_.back().keys.back().time);
            }
        }
        if (j.contains("events")) {
            if (!j["events"].is_array()) fail("events", "expected an array");
            for (size_t i = 0; i < j["events"].size(); ++i) {
                c.events_.push_back(event(j["events"][i], "events[" + std::to_string(i) + "]"));
                last = std::max(last, c.events_.back().time);
            }
            // The Animator's event loop stops at the first event past its time, so it needs this
            // order. A stable sort keeps events with equal times in their written order.
            std::stable_sort(c.events_.begin(), c.events_.end(),
                             [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
        }
        // A last key at 0.4 and an event at 0.6 give a length of 0.6. A written length wins even
        // when it is shorter, and zero is accepted.
        c.length_ = j.contains("length") ? number(j["length"], "length") : last;
        if (c.length_ < 0) fail("length", "must not be negative");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) fail("loop", "expected true or false");
            c.loop_ = j["loop"].get<bool>();
        }
    }
};

std::unique_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, Resources& res, const std::string& where,
                                                       std::string& error) {
    auto c = std::make_unique<AnimationClip>();
    try {
        ClipParser{res, where}.clip(j, *c);
    } catch (const ClipError& e) {
        error = where + ": " + e.where + ": " + e.detail;
        return nullptr;
    }
    return c;
}

std::unique_ptr<AnimationClip> AnimationClip::loadResource(Resources& res, const std::string& path, std::string& error) {
    auto file = res.findFile(path, {".clip.json"});
    std::string where = "resources/" + path + ".clip.json";
    if (file.empty()) {
        error = "missing animation clip '" + path + "' (expected " + where + ")";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    try {
        // Parse errors come from the JSON library and not as a ClipError, so they are caught here.
        j = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::exception& e) {
        error = where + ": bad JSON: " + e.what();
        return nullptr;
    }
    return fromJson(j, res, where, error);
}

}  // namespace eng
