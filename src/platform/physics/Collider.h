// The base of every collider: a shape on an object that touches other colliders, or, as a
// trigger, only notices them. It belongs to the nearest Body on its object or above it; with
// none it is static scenery of the world. Its physics layer is its object's layer.
//
// Shapes are given in the object's local space (so they follow its scale and rotation),
// shifted by `offset`. Units: metres. Changing a setting applies at once; changing the trigger
// flag ends the current contacts (end/exit events) and lets them begin again as the new kind.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace eng {

// What content may give a collider: sizes and offsets in world units (a level spans a few
// hundred), density in kilograms per square unit, friction and bounciness as factors.
inline constexpr double kMaxColliderExtent = 1e6;
inline constexpr double kMaxDensity = 1e6;
inline constexpr double kMaxFriction = 1e6;
inline constexpr double kMaxBounciness = 1e3;

class Body;
class PhysicsWorld;
template <class T> class TypeBuilder;

// A collider's outline in its object's local space, offset applied.
struct ColliderShape {
    enum class Kind { None, Circle, Polygon, Path, Loop };
    Kind kind = Kind::None;
    std::vector<Vec2> points;  // Polygon (convex or not), Path (open), Loop (closed)
    Vec2 center;               // Circle
    float radius = 0;          // Circle
};

class Collider : public Component {
public:
    ~Collider() override;

    // ---- settings --------------------------------------------------------------------------
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // A one-way platform: bodies pass from below and from the sides and stand on its top
    // (its object's up direction). The choice is made when a contact starts and holds until
    // it ends, so a body jumping through does not pop out on top.
    bool oneWay() const { return oneWay_; }
    void setOneWay(bool on);
    // Kilograms per square metre (used when the body's mass is automatic).
    float density() const { return density_; }
    void setDensity(float d);
    float friction() const { return friction_; }
    void setFriction(float f);
    // 0 no bounce, 1 a perfect bounce.
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // ---- state -----------------------------------------------------------------------------
    // World-space axis-aligned bounds; zero size while the collider is not in the world.
    Bounds bounds() const;
    // The body it belongs to, or nullptr for static scenery.
    Body* attachedBody() const { return owner_; }
    // In the world right now (enabled, object active, shape valid, body simulated).
    bool inWorld() const;
    // The colliders touching or overlapping this one after the last step, oldest contact first.
    std::vector<Collider*> touching() const;
    bool isTouching(const Collider* other) const;
    bool isTouchingLayers(LayerMask mask = LayerMask::all()) const;
    // True when the world point lies inside the shape.
    bool overlapPoint(Vec2 worldPoint) const;

    // Content fields of the base; used by the component registrations.
    static void describe(TypeBuilder<Collider>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    Collider() = default;
    // The outline to build, in local space with the offset applied.
    virtual ColliderShape localShape() const = 0;
    // Call after a shape setting changed: rebuilds the collider in the world.
    void shapeChanged();

    Vec2 offset_;
    bool isTrigger_ = false;
    bool oneWay_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

private:
    friend class PhysicsWorld;
    friend class Body;

    struct Touch {
        Collider* other;
        ObjectId id;
        int count;  // fixture contacts making up this touch
    };

    PhysicsWorld* world_ = nullptr;
    Body* owner_ = nullptr;        // nullptr: static, on ownBody_
    b2Body* ownBody_ = nullptr;    // the static body of a collider with no Body above
    std::vector<b2Fixture*> fixtures_;
    std::vector<Touch> touching_;
    uint64_t syncedStamp_ = 0;
    Vec3 builtScale_{1, 1, 1};
    int layer_ = 0;
    int worldIndex_ = -1;
    uint64_t serial_ = 0;          // order of joining the world (oldest first in queries)
    bool attached_ = false;
    bool reported_ = false;        // a bad shape is reported once
};

}  // namespace eng
