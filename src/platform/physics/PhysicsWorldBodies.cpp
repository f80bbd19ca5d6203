// The physics world: which bodies and colliders are in the world, and the hinges between them.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include <box2d/box2d.h>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/core/Engine.h"
#include "platform/physics/HingeJoint.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/PhysicsGlue.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/core/Registry.h"

namespace eng {

using namespace physics_glue;

// ---- membership ---------------------------------------------------------------------------

Body* PhysicsWorld::ownerFor(const Collider* c) const {
    // The nearest usable body wins, starting at the collider's own object. A body that is disabled
    // or not in the world is passed over, not a stop, so the collider falls to one further up.
    // nullptr means no body carries it.
    for (const Node* n = &c->node(); n; n = n->parent()) {
        for (const auto& comp : n->components()) {
            auto* b = dynamic_cast<Body*>(comp.get());
            if (b && b->body_ && b->isActiveAndEnabled() && !n->destroyed()) return b;
        }
    }
    return nullptr;
}

// Puts a body into the simulation and then brings in what depends on it. A second call does
// nothing, since body_ is set by then.
void PhysicsWorld::addBody(Body* b) {
    if (b->body_) return;
    Node& n = b->node();
    Vec3 p = n.position();
    b2BodyDef def;
    def.type = b->type_ == BodyType::Dynamic ? b2_dynamicBody : b->type_ == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = n.rotation().angleZ() * kDeg2Rad;
    // A static body does not move, so its stored speeds are left out of the definition.
    if (b->type_ != BodyType::Static) {
        def.linearVelocity = toB2(b->velocity_);
        def.angularVelocity = b->angularVelocity_ * kDeg2Rad;
    }
    def.gravityScale = b->gravityScale_;
    def.fixedRotation = any(b->constraints_ & BodyConstraints::FreezeRotation);
    def.linearDamping = b->drag_;
    def.angularDamping = b->angularDrag_;
    def.bullet = b->continuous_;
    def.enabled = b->simulated_;
    def.allowSleep = b->canSleep_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    // Tested before anything is registered: a refused body keeps a null body_, so ownerFor,
    // makeJoint and removeBody all treat it as absent. NaN coordinates fail the comparisons and
    // are refused too.
    if (!takesPose(def.position, def.angle) || !takesMotion(def)) {
        log::error("physics: '" + n.path() + "' Body: its position, rotation, speed or drag is out of what the physics takes; "
                   "it takes no part in the world");
        return;
    }
    b->body_ = world_->CreateBody(&def);
    b->world_ = this;
    watch(n);
    // With several bodies on one object, each of them gets the flag, whichever joined first.
    for (const auto& comp : n.components())
        if (auto* other = dynamic_cast<Body*>(comp.get()); other && other != b) other->sharesObject_ = b->sharesObject_ = true;
    // These start out equal to the pose just given to Box2D.
    b->writtenPosition_ = {def.position.x, def.position.y};
    b->writtenAngle_ = def.angle;
    b->syncedStamp_ = n.hierarchyStamp();
    b->builtScale_ = n.lossyScale();
    b->depth_ = 0;
    // Counts the ancestors: 0 for a root object, 2 for a grandchild.
    for (const Node* p = n.parent(); p; p = p->parent()) ++b->depth_;
    b->worldIndex_ = int(bodies_.size());
    bodies_.push_back(b);
    bodiesSorted_ = false;
    listsDirty_ = true;
    // Needs body_ and world membership set, because ownerFor accepts only bodies that have them.
    // Colliders are taken over before the mass is applied, and hinges that were waiting for this
    // body are tried last.
    adoptColliders(b);
    b->applyMass();
    b->rebuildLocks();
    makeJoints();
}

void PhysicsWorld::removeBody(Body* b, bool handOver) {
    if (!b->body_) return;
    // Must run while the Box2D body still exists.
    b->captureState();
    Node& n = b->node();
    // A body leaving with its whole object takes its colliders along; a body removed alone
    // hands them to the next body above (or the static scenery).
    bool subtreeLeaving = !handOver || !n.activeInHierarchy() || n.destroyed();
    // The copy outlives the detaching and serves the hand-over at the end.
    std::vector<Collider*> carried = b->colliders_;
    for (Collider* c : carried) detachCollider(c);
    b->clearLocks();
    breakJointsOf(b);  // the solver would free them with the body, behind the hinges' backs
    world_->DestroyBody(b->body_);
    // Cleared before the hand-over, so that ownerFor passes over this body and finds the next one
    // above.
    b->body_ = nullptr;
    // The last body fills the gap: removing B from A, B, C leaves A, C with C at index 1. When b
    // is itself last it is moved onto itself, so its index is reset only after the pop.
    int i = b->worldIndex_;
    bodies_[size_t(i)] = bodies_.back();
    bodies_[size_t(i)]->worldIndex_ = i;
    bodies_.pop_back();
    b->worldIndex_ = -1;
    bodiesSorted_ = false;
    listsDirty_ = true;
    if (subtreeLeaving) return;
    // Colliders that are disabled or destroyed stay out of the world.
    for (Collider* c : carried)
        if (c->isActiveAndEnabled() && !c->node().destroyed()) attachCollider(c);
}

// Moves colliders below a new body over to it. They are gathered first and moved after the walk,
// so attaching changes nothing while the tree is being read.
void PhysicsWorld::adoptColliders(Body* body) {
    std::vector<Collider*> moving;
    auto walk = [&](auto&& self, Node* n) -> void {
        if (!n->activeInHierarchy()) return;
        for (const auto& comp : n->components()) {
            // Only a body already in the world ends the branch, which matches how ownerFor skips
            // the others.
            if (n != &body->node())
                if (auto* other = dynamic_cast<Body*>(comp.get()); other && other->body_) return;  // its own subtree
        }
        for (const auto& comp : n->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->attached_ && c->owner_ != body) moving.push_back(c);
        for (const auto& ch : n->children()) self(self, ch.get());
    };
    walk(walk, &body->node());
    for (Collider* c : moving) {
        // The walk does not look for a second body on the starting object. ownerFor decides
        // between the two by component order, so the collider may belong to the other one.
        if (ownerFor(c) != body) continue;
        detachCollider(c);
        attachCollider(c);
    }
}

// ---- hinges ---------------------------------------------------------------------------------

void PhysicsWorld::addJoint(HingeJoint* j) {
    // The hinge is listed even when it cannot be made yet; makeJoints tries it again whenever a
    // body joins.
    if (j->listed_) return;
    j->listed_ = true;
    joints_.push_back(j);
    makeJoint(j);
}

void PhysicsWorld::removeJoint(HingeJoint* j) {
    if (!j->listed_) return;
    breakJoint(j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
    j->listed_ = false;
}

void PhysicsWorld::makeJoints() {
    for (HingeJoint* j : joints_)
        if (!j->joint_) makeJoint(j);
}

// Returns false, without an error, while a body it needs is missing. That is a normal state, such
// as a hinge enabled before its partner.
bool PhysicsWorld::makeJoint(HingeJoint* j) {
    if (j->joint_) return true;
    Body* self = j->ownBody();
    if (!self || !self->body_ || !self->isActiveAndEnabled()) return false;
    Body* other = j->connectedBody_.get();
    // No connected body chosen means a hinge to the world. One chosen but unavailable means
    // waiting, not falling back to the world.
    if (!j->connectedBody_.unset() && (!other || !other->body_ || !other->isActiveAndEnabled())) return false;
    if (other == self) return false;
    // The anchor sits at the origin unrotated, so with no other body connectedAnchor_ is simply a
    // world point.
    b2Body* a = other ? other->body_ : anchor_;
    b2Body* b = self->body_;
    Vec2 here = j->node().transformPoint({j->anchor_.x, j->anchor_.y, 0}).xy();
    if (!j->configured_) {
        // The start pose: angles and limits count from here, every time the hinge returns.
        if (j->autoConfigure_) j->connectedAnchor_ = other ? other->node().inverseTransformPoint({here.x, here.y, 0}).xy() : here;
        // Box2D measures the hinge angle from this difference. With this body at 30 degrees and
        // the other at 10 it is 20, so limits of -45 and 45 allow a difference from -25 to 65.
        j->referenceAngle_ = b->GetAngle() - a->GetAngle();
        j->configured_ = true;
    }
    Vec2 there = other ? other->node().transformPoint({j->connectedAnchor_.x, j->connectedAnchor_.y, 0}).xy() : j->connectedAnchor_;
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    // Both points are world positions taken from the objects, then expressed in each Box2D body's
    // own frame.
    def.localAnchorA = a->GetLocalPoint(toB2(there));
    def.localAnchorB = b->GetLocalPoint(toB2(here));
    def.referenceAngle = j->referenceAngle_;
    def.enableLimit = j->useLimits_;
    def.lowerAngle = j->lowerAngle_ * kDeg2Rad;
    def.upperAngle = j->upperAngle_ * kDeg2Rad;
    def.enableMotor = j->useMotor_;
    def.motorSpeed = j->motorSpeed_ * kDeg2Rad;
    def.maxMotorTorque = j->maxMotorTorque_;
    // Box2D makes no contacts between the two bodies while this joint holds them.
    def.collideConnected = false;
    j->joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
    b->SetAwake(true);
    return true;
}

void PhysicsWorld::breakJoint(HingeJoint* j) {
    if (!j->joint_) return;
    // Both bodies are read and woken before the joint is destroyed, so that a sleeping body the
    // hinge held up can fall.
    j->joint_->GetBodyA()->SetAwake(true);
    j->joint_->GetBodyB()->SetAwake(true);
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
}

// Compares Box2D pointers, so it must run before body_ is cleared. The hinges stay in joints_ and
// can be made again when the body returns.
void PhysicsWorld::breakJointsOf(const Body* body) {
    for (HingeJoint* j : joints_)
        if (j->joint_ && (j->joint_->GetBodyA() == body->body_ || j->joint_->GetBodyB() == body->body_)) breakJoint(j);
}

}  // namespace eng
