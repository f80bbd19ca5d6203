// A 2D rigid body: moves its object and the colliders on it and below it.
//
// Units: metres, seconds, kilograms; angles and angular velocity in degrees (per second).
// The body lives in the physics world while its component is enabled and its object active;
// settings made meanwhile are kept and applied when it returns. Colliders on child objects
// belong to the nearest body above them; a collider with no body above is static scenery.
//
// Moving the object (or one of its parents) teleports the body before the next step; after
// each step the body writes its pose back to the object. A body whose object is a child of
// another body's object (a hero on a swing) is carried by that body's own motion too, turning
// with it even when its rotation is frozen; its velocity then reads and is set relative to the
// carrier at its centre. Do not call from another thread.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Math.h"

class b2Body;
class b2Joint;

namespace eng {

class Collider;
class PhysicsWorld;
template <class T> class TypeBuilder;

enum class BodyType { Dynamic, Kinematic, Static };
// Content names: "dynamic", "kinematic", "static".
bool enumFromName(const std::string& name, BodyType& out);

// Motions the solver holds still. Content writes a list of names ("freezePositionX",
// "freezePositionY", "freezeRotation", "freezePosition", "freezeAll", "none") or one name.
enum class BodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) { return BodyConstraints(uint32_t(a) | uint32_t(b)); }
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) { return BodyConstraints(uint32_t(a) & uint32_t(b)); }
constexpr bool any(BodyConstraints c) { return uint32_t(c) != 0; }

// Content reads body types by name only, and constraints as one name or a list of names.
template <> struct FieldIO<BodyType> {
    static std::string typeName();
    static void read(const nlohmann::json& j, BodyType& v, ContentReader& r);
};
template <> struct FieldIO<BodyConstraints> {
    static std::string typeName();
    static void read(const nlohmann::json& j, BodyConstraints& v, ContentReader& r);
};

// Force: newtons, spread over the next step. Impulse: newton-seconds, a change of momentum now.
enum class ForceMode { Force, Impulse };

class Body final : public Component {
public:
    ~Body() override;

    // ---- kind and settings (all may change at run time) --------------------------------
    BodyType bodyType() const { return type_; }
    // Switching keeps the velocity of a body that stays moving; static bodies have none.
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }

    // Metres per second, world space.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Multiplies the world's gravity for this body; 0 floats. Wakes the body.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    BodyConstraints constraints() const { return constraints_; }
    void setConstraints(BodyConstraints c);

    // Linear and angular damping (per second), as the solver applies them.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    // Kilograms. With useAutoMass the colliders' density and area decide (triggers weigh
    // nothing); otherwise the body weighs `mass` whatever its colliders (default 1 kg).
    float mass() const;
    void setMass(float kg);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool on);

    // A body that is not simulated stays attached to its colliders but takes no part in
    // the world: no motion, contacts, triggers or queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    // A body at rest falls asleep after half a second and wakes when touched, pushed or
    // changed. While asleep, its touches with sleeping bodies and scenery report no stay
    // events; a body whose stays must arrive every step (a hero hiding in a bush) cannot sleep.
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool on);

    // Continuous collision against other moving bodies (fast projectiles).
    bool continuous() const { return continuous_; }
    void setContinuous(bool on);

    // ---- forces --------------------------------------------------------------------------
    // At the centre of mass. Ignored by kinematic and static bodies.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // At a world point: also turns the body.
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    // Newton-metres (Force) or newton-metre-seconds (Impulse), counter-clockwise positive.
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    // ---- state ---------------------------------------------------------------------------
    // World pose of the body as the world last left it (the object's pose when not in it).
    Vec2 position() const;
    float rotation() const;  // degrees
    Vec2 worldCenterOfMass() const;
    bool isAwake() const;
    void wakeUp();
    // In the world right now (enabled, object active, simulated).
    bool inWorld() const;
    // The colliders this body carries, in the order they joined it.
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    // Content fields; used by the component registration.
    static void describe(TypeBuilder<Body>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void applySettings();
    void applyMass();
    void rebuildLocks();
    void clearLocks();
    void captureState();

    // What the write-back reads of every awake body each step, side by side.
    b2Joint* lock_ = nullptr;
    Vec2 writtenPosition_;        // the body pose the object last took on
    float writtenAngle_ = 0;      // radians
    bool sharesObject_ = false;   // another body was on its object when one of them joined
    bool rotationMatches_ = false;
    uint64_t syncedStamp_ = 0;
    // The write-back's last comparison of its object's rotation with the body's angle.
    float checkedAngle_ = std::numeric_limits<float>::quiet_NaN();  // radians; NaN: never compared
    Quat checkedRotation_;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    Vec2 lockPosition_;   // where frozen axes are held
    Vec3 builtScale_{1, 1, 1};
    int worldIndex_ = -1;
    int depth_ = 0;               // ancestors of its object, for the write-back order

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    float gravityScale_ = 1;
    BodyConstraints constraints_ = BodyConstraints::None;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float mass_ = 1;
    bool useAutoMass_ = false;
    bool simulated_ = true;
    bool continuous_ = false;
    bool canSleep_ = true;
};

}  // namespace eng
