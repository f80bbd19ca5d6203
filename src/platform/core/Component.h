// Behaviour attached to a node. The engine calls the hooks; game code never does.
//
// Order for one component: onCreate (first time its object is active), onEnable (each time it
// becomes enabled and active), onStart (once, before its first physics step or frame),
// then onPhysicsStep / onFrame / onLateFrame while enabled and active, onDisable whenever it
// stops being enabled and active, onDestroy once. Contact and trigger hooks come after each
// physics step to the enabled components of both objects involved.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

class Node;
class Engine;
class TypeInfo;
class Collider;
class Body;

// One contact or trigger event as seen from the receiving object.
struct ContactPoint {
    Vec2 point;
    Vec2 normal;  // points from the other collider toward this one
};
struct Contact {
    Collider* collider = nullptr;       // this side's collider
    Collider* otherCollider = nullptr;  // the other side's collider
    Body* otherBody = nullptr;          // may be null for a static collider with no body
    Node* other = nullptr;              // the other collider's object
    int pointCount = 0;
    ContactPoint points[2];
    Vec2 relativeVelocity;  // this side's velocity minus the other's at the contact, m/s
};

class Component : public Object {
public:
    ~Component() override;

    Node& node() const { return *node_; }
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }
    // The type, or nullptr while the component is not attached to an object yet.
    const TypeInfo* typeIfAttached() const { return type_; }

    bool enabled() const { return enabled_; }
    // Disabling runs onDisable (if it was live); enabling runs onEnable (and onStart later).
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_ && !destroyed_; }
    // Destruction requested: no more hooks; the component goes at the end of the frame.
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }

    // Shortcuts to the object's components.
    template <class T> T* get() const;

    // Routines. Starting runs the routine at once up to its first wait; refused (with an
    // error line) while the object is inactive.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRunning(RoutineId id) const;

    // Delayed calls of a registered operation by name, in scaled seconds. They run even while
    // the object is inactive, and end with the component's destruction.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const;

    // Runs a registered operation now; false when this type has none of that name.
    bool call(std::string_view operation);

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class Node;
    friend class Engine;
    friend class TypeInfo;
    friend struct ContentBuilder;

    // Created (once) and made live when enabled on an active object; the reverse. Hooks may
    // destroy anything, this component included.
    void wake();
    void sleep(bool endRoutines);

    Node* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // Place in the engine's live lists: every live component, then those with a physics-step,
    // frame and late-frame hook of their own.
    int liveIndex_[4] = {-1, -1, -1, -1};
};

}  // namespace eng
