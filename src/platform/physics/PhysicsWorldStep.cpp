// The physics world: one fixed step, with object poses pushed in before and pulled out after.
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

namespace {

// Solver passes per step: the usual choice for platformers, stable stacks at 50 steps a second.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Object and body poses closer than this (metres, radians) are the same pose.
constexpr float kPoseEpsilon = 1e-5f;

// Moved objects listed beyond twice the bodies and colliders, before a step looks at all.
constexpr size_t kMovedSlack = 64;

float wrapAngle(float radians) { return std::remainder(radians, 2.0f * kPi); }

}  // namespace

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float stepSeconds) {
    syncFromObjects();
    begunPairs_.clear();
    carryRiders();
    world_->Step(stepSeconds, kVelocityIterations, kPositionIterations);
    releaseRiders(stepSeconds);
    updateSensorPairs();
    writeBack();
    collectStays();
    deliverEvents();
}

void PhysicsWorld::pullBodyPose(Body* b) {
    Node& n = b->node();
    Vec3 p = n.position();
    float angle = n.rotation().angleZ() * kDeg2Rad;
    b2Body* body = b->body_;
    const b2Vec2& cur = body->GetPosition();
    bool moved = std::fabs(cur.x - p.x) > kPoseEpsilon || std::fabs(cur.y - p.y) > kPoseEpsilon ||
                 std::fabs(wrapAngle(body->GetAngle() - angle)) > kPoseEpsilon;
    // An object moved somewhere the physics cannot follow keeps its body where it was.
    if (moved && takesPose({p.x, p.y}, angle)) {
        body->SetTransform({p.x, p.y}, angle);
        movedByCode(body);
        wakeNeighbours(body);
        b->rebuildLocks();
    }
    b->writtenPosition_ = {body->GetPosition().x, body->GetPosition().y};
    b->writtenAngle_ = body->GetAngle();
    Vec3 scale = n.lossyScale();
    if (!(scale == b->builtScale_)) {
        b->builtScale_ = scale;
        std::vector<Collider*> carried = b->colliders_;
        for (Collider* c : carried) rebuildCollider(c);
    }
    int depth = 0;
    for (const Node* p = n.parent(); p; p = p->parent()) ++depth;
    if (depth != b->depth_) {
        b->depth_ = depth;  // reparented: the write-back order changes
        bodiesSorted_ = false;
    }
}

void PhysicsWorld::pullStaticPose(Collider* c) {
    Node& n = c->node();
    Vec3 p = n.position();
    float angle = n.rotation().angleZ() * kDeg2Rad;
    if (!c->ownBody_) return;  // it was placed where the physics cannot take it
    const b2Vec2& cur = c->ownBody_->GetPosition();
    bool moved = std::fabs(cur.x - p.x) > kPoseEpsilon || std::fabs(cur.y - p.y) > kPoseEpsilon ||
                 std::fabs(wrapAngle(c->ownBody_->GetAngle() - angle)) > kPoseEpsilon;
    if (moved && takesPose({p.x, p.y}, angle)) {
        c->ownBody_->SetTransform({p.x, p.y}, angle);
        movedByCode(c->ownBody_);
        wakeNeighbours(c->ownBody_);
    }
    Vec3 scale = n.lossyScale();
    if (!(scale == c->builtScale_)) {
        c->builtScale_ = scale;
        rebuildCollider(c);
    }
}

void PhysicsWorld::watch(Node& n) {
    if (n.moveWatcher() != this) {
        n.setMoveWatcher(this);
        watched_.push_back(n.objectId());
        if (watched_.size() >= pruneWatchedAt_) {
            // Objects of levels gone by: forget them.
            std::erase_if(watched_, [this](ObjectId id) {
                auto* w = static_cast<Node*>(Object::lookup(id));
                return !w || w->moveWatcher() != this;
            });
            pruneWatchedAt_ = std::max<size_t>(256, 2 * watched_.size());
        }
    }
    n.hierarchyStamp();  // a read pose: its next move is told
}

void PhysicsWorld::nodeMoved(Node& n) {
    // An object is told of again after each read of its pose; while no step runs (the game
    // paused) the list would grow without end, so past a bound the next step looks at all.
    if (movedOverflow_) return;
    if (movedNodes_.size() >= 2 * (bodies_.size() + colliders_.size()) + kMovedSlack) {
        movedOverflow_ = true;
        movedNodes_.clear();
        return;
    }
    movedNodes_.push_back(n.objectId());
}

void PhysicsWorld::gatherMoved() {
    movedBodies_.clear();
    movedColliders_.clear();
    if (movedOverflow_) {
        movedOverflow_ = false;
        movedNodes_.clear();
        movedBodies_ = bodies_;
        movedColliders_ = colliders_;
        for (Collider* c : colliders_) c->node().hierarchyStamp();  // read: their next move is told
        return;
    }
    gathering_.swap(movedNodes_);
    for (ObjectId id : gathering_) {
        auto* n = static_cast<Node*>(Object::lookup(id));
        if (!n) continue;  // destroyed since
        n->hierarchyStamp();  // read again: its next move is told
        for (const auto& comp : n->components()) {
            if (auto* b = detail::componentAs<Body>(comp.get())) {
                if (b->world_ == this && b->body_ && b->worldIndex_ >= 0) movedBodies_.push_back(b);
            } else if (auto* c = detail::componentAs<Collider>(comp.get())) {
                if (c->world_ == this && c->attached_ && c->worldIndex_ >= 0) movedColliders_.push_back(c);
            }
        }
    }
    gathering_.clear();
    auto byIndex = [](const auto* x, const auto* y) { return x->worldIndex_ < y->worldIndex_; };
    std::sort(movedBodies_.begin(), movedBodies_.end(), byIndex);
    movedBodies_.erase(std::unique(movedBodies_.begin(), movedBodies_.end()), movedBodies_.end());
    std::sort(movedColliders_.begin(), movedColliders_.end(), byIndex);
    movedColliders_.erase(std::unique(movedColliders_.begin(), movedColliders_.end()), movedColliders_.end());
}

void PhysicsWorld::syncFromObjects() {
    // Only objects told to have moved can have: their bodies and colliders are looked at in
    // the order of the world's lists, as a walk through them all would.
    gatherMoved();
    for (Body* b : movedBodies_) {
        uint64_t s = b->node().hierarchyStamp();
        if (s == b->syncedStamp_) continue;
        b->syncedStamp_ = s;
        pullBodyPose(b);
    }
    bool refiltered = false;
    // Layers are compared only after some node's layer was set; otherwise only the colliders
    // of moved objects are looked at.
    bool layersMayDiffer = layerStamp_ != Node::layerStamp();
    layerStamp_ = Node::layerStamp();
    reattach_.clear();
    for (Collider* c : layersMayDiffer ? colliders_ : movedColliders_) {
        Node& n = c->node();
        if (layersMayDiffer && n.layer() != c->layer_) {
            c->layer_ = n.layer();
            for (b2Fixture* f : c->fixtures_) f->Refilter();
            wakeAround(c->fixtures_);
            refiltered = true;
        }
        if (!c->owner_) {
            uint64_t s = n.hierarchyStamp();
            if (s == c->syncedStamp_) continue;
            c->syncedStamp_ = s;
            if (ownerFor(c)) reattach_.push_back(c);  // moved under a body
            else pullStaticPose(c);
        } else if (&n != &c->owner_->node()) {
            uint64_t s = chainStamp(n, &c->owner_->node());
            if (s == c->syncedStamp_) continue;
            c->syncedStamp_ = s;
            if (ownerFor(c) != c->owner_) reattach_.push_back(c);  // reparented
            else rebuildCollider(c);
        }
    }
    for (Collider* c : reattach_) {
        detachCollider(c);
        attachCollider(c);
    }
    if (refiltered) findNewContacts();
}

void PhysicsWorld::holdFrozenAxes(Body* b) {
    // The lock joint holds the axis against contacts; this removes the solver's last drift.
    bool fx = any(b->constraints_ & BodyConstraints::FreezePositionX);
    bool fy = any(b->constraints_ & BodyConstraints::FreezePositionY);
    b2Body* body = b->body_;
    b2Vec2 c = body->GetWorldCenter();
    b2Vec2 delta(fx ? b->lockPosition_.x - c.x : 0.0f, fy ? b->lockPosition_.y - c.y : 0.0f);
    b2Vec2 v = body->GetLinearVelocity();
    if (fx) v.x = 0;
    if (fy) v.y = 0;
    body->SetLinearVelocity(v);
    if (delta.LengthSquared() > 1e-12f) body->SetTransform(body->GetPosition() + delta, body->GetAngle());
}

void PhysicsWorld::sortBodies() {
    if (bodiesSorted_) return;
    // Parents first: a carrier moves before its riders, and a child body's own result is the
    // last word on its pose.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Body* x, const Body* y) { return x->depth_ < y->depth_; });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = int(i);
    bodiesSorted_ = true;
    listsDirty_ = true;
}

void PhysicsWorld::refreshLists() {
    sortBodies();
    if (!listsDirty_) return;
    listsDirty_ = false;
    moving_.clear();
    kinematic_.clear();
    riders_.clear();
    for (Body* b : bodies_) {
        if (b->type_ == BodyType::Static) continue;
        moving_.push_back({b, b->body_});
        if (b->type_ == BodyType::Kinematic) kinematic_.push_back({b, b->body_});
        if (b->depth_ > 0) riders_.push_back(b);
    }
}

Body* PhysicsWorld::carrierOf(const Body* b) const {
    for (const Node* n = b->node().parent(); n; n = n->parent())
        for (const auto& comp : n->components())
            if (auto* c = dynamic_cast<Body*>(comp.get()); c && c->body_ && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// A body whose object is a child of another body's object (a hero standing on a swing) is
// carried by it. Moving the parent object moves the child object, but when the parent moves
// by its own physics the child's write-back would undo that carry and the rider would slide
// off. So through the step the rider moves with the carrier's velocity on top of its own, which
// the contact between them sees too (no double push along the normal); after the step the
// rider keeps its velocity relative to the carrier, and the small difference between moving at
// the carrier's velocity and the carrier's actual motion over the step is made up, so the rider
// ends exactly where the carrier took it.
//
// The rider turns with the carrier, even one that cannot turn by itself: its object turns with
// its parent, and a rider held upright on a tilting seat would stand on one corner and be
// knocked off it.
void PhysicsWorld::carryRiders() {
    rides_.clear();
    refreshLists();
    for (Body* b : riders_) {  // a root object rides nothing
        b2Body* rider = b->body_;
        if (!rider->IsEnabled()) continue;
        Body* c = carrierOf(b);
        if (!c || c->type_ == BodyType::Static || !c->body_->IsEnabled()) continue;
        b2Body* carrier = c->body_;
        b2Vec2 point = rider->GetWorldCenter();
        b2Vec2 v = carrier->GetLinearVelocityFromWorldPoint(point);
        float w = carrier->GetAngularVelocity();
        if (v.LengthSquared() < 1e-12f && std::fabs(w) < 1e-6f) continue;  // moved by its object or at rest
        const b2Transform& xf = carrier->GetTransform();
        rides_.push_back({b, carrier, {v.x, v.y}, w, carrier->GetAngle(), {xf.p.x, xf.p.y, xf.q.c, xf.q.s}, {point.x, point.y}});
        rider->SetLinearVelocity(rider->GetLinearVelocity() + v);
        // A body that cannot turn by itself still turns with what carries it: contacts do not
        // spin it, but the solver turns it at the speed it is given.
        rider->SetAngularVelocity(rider->GetAngularVelocity() + w);
    }
}

void PhysicsWorld::releaseRiders(float stepSeconds) {
    for (const Ride& r : rides_) {
        b2Body* rider = r.rider->body_;
        b2Body* carrier = r.carrier;
        // Where the carrier's motion over the step took the rider's old point.
        b2Transform before;
        before.p.Set(r.carrierBefore[0], r.carrierBefore[1]);
        before.q.c = r.carrierBefore[2];
        before.q.s = r.carrierBefore[3];
        b2Vec2 old(r.riderBefore[0], r.riderBefore[1]);
        b2Vec2 took = b2Mul(carrier->GetTransform(), b2MulT(before, old)) - old;
        // The solver moves bodies by their speed at the end of the step: measured against the
        // carrier's speed there, the rider's own motion is what is left of its own.
        b2Vec2 v = carrier->GetLinearVelocityFromWorldPoint(old + took);
        float w = carrier->GetAngularVelocity();
        rider->SetLinearVelocity(rider->GetLinearVelocity() - v);
        rider->SetAngularVelocity(rider->IsFixedRotation() ? 0.0f : rider->GetAngularVelocity() - w);
        b2Vec2 fix = took - stepSeconds * v;
        float turnFix = (carrier->GetAngle() - r.carrierAngle) - stepSeconds * w;
        if (fix.LengthSquared() < 1e-14f && std::fabs(turnFix) < 1e-7f) continue;
        // Shift the centre of mass by the fix and turn about it.
        b2Vec2 centre = rider->GetWorldCenter() + fix;
        float angle = rider->GetAngle() + turnFix;
        rider->SetTransform(centre - b2Mul(b2Rot(angle), rider->GetLocalCenter()), angle);
    }
}

void PhysicsWorld::writeBack() {
    refreshLists();
    for (const MovingBody& m : moving_) {
        b2Body* body = m.b2;
        if (!body->IsEnabled() || !body->IsAwake()) continue;
        Body* b = m.body;
        if (b->lock_) holdFrozenAxes(b);
        const b2Vec2& p = body->GetPosition();
        float angle = body->GetAngle();
        bool moved = p.x != b->writtenPosition_.x || p.y != b->writtenPosition_.y;
        bool turned = angle != b->writtenAngle_ && !body->IsFixedRotation();
        if (!moved && !turned) continue;  // awake but still: the object is already there
        Node& n = b->node();
        Vec3 to;
        if (moved) to = {p.x, p.y, n.parent() ? n.position().z : n.localPosition().z};
        Quat turn = turned ? Quat::angleAxisZ(angle * kRad2Deg) : Quat{};
        if (b->sharesObject_) {
            // The other body on the object must hear of the move.
            if (moved) n.setPosition(to);
            if (turned) n.setRotation(turn);
        } else {
            n.placeForWatcher(moved ? &to : nullptr, turned ? &turn : nullptr);
        }
        b->writtenPosition_ = {p.x, p.y};
        b->writtenAngle_ = angle;
        // A body that cannot turn still turns with a parent that did this step: then its object
        // is not where the body is, and the body must follow it before the next step.
        // A body that did not turn asks the same of the same rotation step after step (a
        // platform sliding along): the last answer is kept with what it was given.
        Quat rotation = n.parent() ? n.rotation() : n.localRotation();
        if (!(rotation == b->checkedRotation_ && angle == b->checkedAngle_)) {
            b->checkedRotation_ = rotation;
            b->checkedAngle_ = angle;
            b->rotationMatches_ = !(std::fabs(wrapAngle(rotation.angleZ() * kDeg2Rad - angle)) > kPoseEpsilon);
        }
        if (!b->rotationMatches_) {
            if (!b->sharesObject_) nodeMoved(n);
            continue;
        }
        // The body is where its object is now.
        b->syncedStamp_ = n.hierarchyStamp();
    }
}

}  // namespace eng
