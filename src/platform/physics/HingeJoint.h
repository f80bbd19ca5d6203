// A hinge: pins a point of its object's Body to a point of another Body, or to a fixed point
// of the world, leaving it free to turn about that point (a swing on its rope, a trapdoor).
//
// Units: metres; angles in degrees, counter-clockwise positive; motor speed in degrees per
// second; torque in newton-metres.
//
// The hinge exists while it is enabled, its object active and both bodies in the world; it
// goes with either body (deactivating the object takes it out) and comes back with them, the
// same hinge as before: same anchors, angles still measured from the bodies' pose when it was
// first made. Settings made meanwhile are kept and applied when it returns.
#pragma once
#include "platform/physics/Body.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2RevoluteJoint;

namespace eng {

class PhysicsWorld;
template <class T> class TypeBuilder;

class HingeJoint final : public Component {
public:
    ~HingeJoint() override;

    // ---- where it pins (read when the hinge is first made) --------------------------------
    // The hinge point on this object, in its local space (its scale applies).
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 local);
    // The other body; none pins this one to the world.
    Body* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Body* other);
    // The matching point on the connected body's object (its local space), or a world point
    // when there is no connected body. With autoConfigureConnectedAnchor it is worked out from
    // `anchor` when the hinge is first made, so the bodies start where they were placed.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 p);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

    // ---- limits and motor (may change at any time) ----------------------------------------
    // The hinge angle stays within [lowerAngle, upperAngle], measured from the start pose.
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    // lower must not be above upper; a bad pair is reported and changes nothing.
    void setLimits(float lowerDegrees, float upperDegrees);
    // Drives the hinge toward motorSpeed with at most maxMotorTorque.
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }
    void setMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMaxMotorTorque(float newtonMetres);

    // ---- state ----------------------------------------------------------------------------
    // Made and in the world right now.
    bool inWorld() const { return joint_ != nullptr; }
    // This body's turn relative to the connected one (or the world) since the start pose;
    // 0 while the hinge is not in the world.
    float jointAngle() const;
    float jointSpeed() const;  // degrees per second
    // The hinge point on this body, in world space (the object's anchor while not in the world).
    Vec2 worldAnchor() const;

    static void describe(TypeBuilder<HingeJoint>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    Body* ownBody() const;
    bool settingsValid();

    PhysicsWorld* world_ = nullptr;
    b2RevoluteJoint* joint_ = nullptr;
    bool listed_ = false;        // known to the world, made whenever it can be
    bool configured_ = false;    // anchors and the start pose are fixed from the first making
    bool reported_ = false;      // a setting error is reported once
    float referenceAngle_ = 0;   // radians: the bodies' relative turn at the start pose

    Vec2 anchor_;
    Handle<Body> connectedBody_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
};

}  // namespace eng
