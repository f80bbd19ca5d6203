/*
 * Keeps a hinge's settings and has the physics world add or remove the hinge as the component
 * comes and goes. Being listed and having a joint are separate states: a listed hinge has a null
 * joint_ while it cannot be made. Limit and motor setters store the value and pass it on to a live
 * joint, whereas the anchor setters only store it. Degrees are used throughout and become radians
 * only at the Box2D calls.
 */
#include "platform/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Registry.h"

namespace eng {

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    t.field("anchor", &HingeJoint::anchor_);
    t.field("connectedBody", &HingeJoint::connectedBody_);
    t.field("connectedAnchor", &HingeJoint::connectedAnchor_);
    t.field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigure_);
    t.field("useLimits", &HingeJoint::useLimits_);
    t.field("lowerAngle", &HingeJoint::lowerAngle_);
    t.field("upperAngle", &HingeJoint::upperAngle_);
    t.field("useMotor", &HingeJoint::useMotor_);
    t.field("motorSpeed", &HingeJoint::motorSpeed_);
    t.field("maxMotorTorque", &HingeJoint::maxMotorTorque_);
}

HingeJoint::~HingeJoint() {
    // listed_ guards each removal, since a hinge with bad settings was not added in the first
    // place.
    if (world_ && listed_) world_->removeJoint(this);
}

Body* HingeJoint::ownBody() const { return node().get<Body>(); }

// Checks the settings before the hinge is listed. Only the first failure is logged; reported_ is
// not cleared here, so later ones just return false.
bool HingeJoint::settingsValid() {
    auto report = [&](const std::string& what) {
        if (!reported_) log::error("physics: '" + node().path() + "' HingeJoint" + what);
        reported_ = true;
        return false;
    };
    if (!ownBody()) return report(": needs a Body on its object; it takes no part in the world");
    // Written as a negated <= so that NaN fails too. Equal limits such as 30 and 30 pass.
    if (useLimits_ && !(lowerAngle_ <= upperAngle_))
        return report(".upperAngle must not be below lowerAngle; the hinge takes no part in the world");
    if (!(maxMotorTorque_ >= 0)) return report(".maxMotorTorque must not be negative; the hinge takes no part in the world");
    // ownBody() is known to be non-null by now, so an empty connectedBody_ passes and means a
    // hinge pinned to the world.
    if (connectedBody_.get() == ownBody())
        return report(".connectedBody must be another object's Body; the hinge takes no part in the world");
    return true;
}

void HingeJoint::onEnable() {
    world_ = engine().service<PhysicsWorld>();
    if (!world_) {
        log::error("physics: '" + node().path() + "' has a HingeJoint but the engine has no physics world");
        return;
    }
    if (!settingsValid()) return;
    world_->addJoint(this);
}

void HingeJoint::onDisable() {
    if (world_ && listed_) world_->removeJoint(this);
}

void HingeJoint::onDestroy() {
    if (world_ && listed_) world_->removeJoint(this);
}

// Does not move a live joint; the anchor is read when a hinge is first made, as after a change of
// connected body.
void HingeJoint::setAnchor(Vec2 local) { anchor_ = local; }

void HingeJoint::setConnectedBody(Body* other) {
    if (connectedBody_ == other) return;
    connectedBody_ = other;
    configured_ = false;  // a new partner: a new hinge, worked out afresh
    if (world_ && listed_) {
        // Taken out and added again, because a Box2D joint cannot change its bodies once created.
        world_->removeJoint(this);
        world_->addJoint(this);
    }
}

void HingeJoint::setConnectedAnchor(Vec2 p) { connectedAnchor_ = p; }

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    if (joint_) joint_->EnableLimit(on);
}

void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
    // Box2D requires lower <= upper, so a bad pair is turned away before anything is stored.
    // Limits of -45 and 90 reach the joint as about -0.785 and 1.571 radians.
    if (!(lowerDegrees <= upperDegrees)) {
        log::error("physics: '" + node().path() + "' HingeJoint.upperAngle must not be below lowerAngle; limits unchanged");
        return;
    }
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    if (joint_) joint_->SetLimits(lowerDegrees * kDeg2Rad, upperDegrees * kDeg2Rad);
}

void HingeJoint::setUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) joint_->EnableMotor(on);
}

void HingeJoint::setMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (joint_) joint_->SetMotorSpeed(degreesPerSecond * kDeg2Rad);
}

void HingeJoint::setMaxMotorTorque(float newtonMetres) {
    // The negated test turns away NaN as well as negative values, and the old torque stays.
    if (!(newtonMetres >= 0)) {
        log::error("physics: '" + node().path() + "' HingeJoint.maxMotorTorque must not be negative");
        return;
    }
    maxMotorTorque_ = newtonMetres;
    if (joint_) joint_->SetMaxMotorTorque(newtonMetres);
}

float HingeJoint::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRad2Deg : 0.0f; }

float HingeJoint::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRad2Deg : 0.0f; }

Vec2 HingeJoint::worldAnchor() const {
    if (joint_) {
        // Anchor B is the point on this hinge's own body. Box2D measures the joint angle as body
        // B's turn relative to body A, which gives jointAngle() its sign.
        b2Vec2 p = joint_->GetAnchorB();
        return {p.x, p.y};
    }
    return node().transformPoint({anchor_.x, anchor_.y, 0}).xy();
}

}  // namespace eng
