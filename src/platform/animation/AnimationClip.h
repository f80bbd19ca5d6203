// A keyframed clip: tracks that key properties of an object and its children, and events that
// call named operations at given times. Loaded from content/resources/<path>.clip.json, or
// written inline in an animator controller. Clips are shared, read-only data; the Animator
// that plays one binds its tracks to its own objects.
//
//   {"length": 0.8, "loop": true,
//    "tracks": [
//      {"property": "sprite", "keys": [[0, "Hero/Hero-Run-1"], [0.1, "Hero/Hero-Run-2"]]},
//      {"path": "Kick", "property": "active", "keys": [[0, true], [0.3, false]]},
//      {"property": "position", "interpolation": "linear", "keys": [[0, [0, 0]], [0.8, [0, 1]]]},
//      {"component": "SpriteRenderer", "field": "color", "keys": [[0, "#ffffffff"], [0.4, "#ffffff00"]]}],
//    "events": [{"time": 0.2, "function": "StepSound"}, {"time": 0.6, "function": "Hit", "argument": 2}]}
//
// Properties: "position" and "scale" (local; [x, y] keys leave z alone), "rotation" (local z in
// degrees), "active" (the object's own flag), "sprite" and "color" (of its SpriteRenderer), or
// "component" + "field" for any registered bool, int, float, vec2, vec3, colour or resource
// field. "path" is a child path from the animated object ("" or absent: the object itself).
// Interpolation is "linear" (the default for numbers) or "step"; bools, ints and resources
// always step. "length" defaults to the time of the last key or event.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Registry.h"
#include "platform/content/Resources.h"

namespace eng {

struct FieldInfo;

class AnimationClip : public Resource {
public:
    enum class Target { Position, Scale, RotationZ, Active, Field };
    enum class Value { Bool, Int, Float, Vec2, Vec3, Color, Resource };

    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
        void* resource = nullptr;  // for resource tracks: the loaded resource
    };
    struct Track {
        std::string path;  // child path from the animated object; empty: the object itself
        Target target = Target::Field;
        Value value = Value::Float;
        int dims = 1;      // number of components keyed (position and scale: 2 or 3)
        bool step = false;
        // Field tracks: the component type name and the field (its storage and type).
        std::string component;
        const FieldInfo* field = nullptr;
        void (*assignResource)(void* fieldAddress, void* resource) = nullptr;
        std::vector<Key> keys;  // sorted by time, at least one

        // The keyed value at a clip time (clamped to the first and last keys).
        Key sample(float time) const;
    };
    struct Event {
        float time = 0;
        std::string function;
        OpArg argument;
    };

    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }  // sorted by time

    static std::unique_ptr<AnimationClip> loadResource(Resources& res, const std::string& path, std::string& error);
    // A clip from a JSON description; `where` names it in messages ("resources/X.clip.json: ...").
    // Resource keys (sprites) load through res. nullptr with error filled on any content error.
    static std::unique_ptr<AnimationClip> fromJson(const nlohmann::json& j, Resources& res, const std::string& where,
                                                   std::string& error);

    // Lets clips key fields that hold a T* resource (sprites, sounds). Call once per type, before
    // clips that use it load.
    template <class T> static void registerResourceType() {
        ResourceType t;
        t.load = [](Resources& r, const std::string& p, std::string& err) -> void* { return r.load<T>(p, &err); };
        t.assign = [](void* field, void* res) { *static_cast<T**>(field) = static_cast<T*>(res); };
        addResourceType(std::type_index(typeid(T*)), std::move(t));
    }

    struct ResourceType {
        std::function<void*(Resources&, const std::string&, std::string&)> load;
        void (*assign)(void*, void*) = nullptr;
    };

private:
    static void addResourceType(std::type_index fieldType, ResourceType t);
    static const ResourceType* resourceType(std::type_index fieldType);
    friend struct ClipParser;

    float length_ = 0;
    bool loop_ = false;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

}  // namespace eng
