// The physics world: the Box2D world, its contact relay, gravity and layers. The rest of the
// class lives beside it by concern: bodies and hinges, fixtures, the step, events, queries.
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

// The physics components register here, beside the system they need, so that any program
// linking the physics world knows every physics type by name (content may name a collider
// type that no code mentions).
static const SystemRegistrar<PhysicsWorld> kPhysicsSystem(20);
static const Registrar<Body> kBodyType("Body", &Body::describe);
static const Registrar<Collider> kColliderType("Collider", &Collider::describe);
static const Registrar<BoxCollider> kBoxType("BoxCollider", &BoxCollider::describe);
static const Registrar<CircleCollider> kCircleType("CircleCollider", &CircleCollider::describe);
static const Registrar<PolygonCollider> kPolygonType("PolygonCollider", &PolygonCollider::describe);
static const Registrar<EdgeCollider> kEdgeType("EdgeCollider", &EdgeCollider::describe);
static const Registrar<ChainCollider> kChainType("ChainCollider", &ChainCollider::describe);
static const Registrar<HingeJoint> kHingeType("HingeJoint", &HingeJoint::describe);

// A miss carries no collider, so it gives nullptr as well.
Body* RaycastHit::body() const { return collider ? collider->attachedBody() : nullptr; }

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    // One relay is both listener and filter, set before any fixture exists, so every pair goes
    // through the layer table.
    relay_ = std::make_unique<Relay>(*this);
    world_->SetContactListener(relay_.get());
    world_->SetContactFilter(relay_.get());
    // A default definition makes a static body at the origin with angle 0. Hinges without a
    // connected body are fixed to it, and the body counts leave it out.
    b2BodyDef anchor;
    anchor_ = world_->CreateBody(&anchor);
    // All 32 bits of each row set: every layer starts out colliding with every other and with
    // itself.
    std::fill(std::begin(collides_), std::end(collides_), 0xffffffffu);
    // Eight entries fill physicsTypes_ exactly; a further type needs a larger array there.
    const void* types[] = {&TypeInfo::of<Body>(), &TypeInfo::of<BoxCollider>(), &TypeInfo::of<CircleCollider>(),
                           &TypeInfo::of<PolygonCollider>(), &TypeInfo::of<EdgeCollider>(), &TypeInfo::of<ChainCollider>(),
                           &TypeInfo::of<Collider>(), &TypeInfo::of<HingeJoint>()};
    std::copy(std::begin(types), std::end(types), physicsTypes_);
    engine.provide<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach into it.
    for (HingeJoint* j : joints_) {
        // The joint is only forgotten here, not destroyed: the Box2D world frees its joints and
        // bodies itself when it is reset below.
        j->joint_ = nullptr;
        j->listed_ = false;
        j->world_ = nullptr;
    }
    for (Body* b : bodies_) {
        b->body_ = nullptr;
        b->lock_ = nullptr;
        b->world_ = nullptr;
        b->worldIndex_ = -1;
    }
    for (Collider* c : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->owner_ = nullptr;
        c->attached_ = false;
        c->world_ = nullptr;
        c->worldIndex_ = -1;
    }
    // Ids are kept instead of pointers, so an object that no longer resolves is skipped. One that
    // has since been given another watcher keeps it.
    for (ObjectId id : watched_)
        if (auto* n = static_cast<Node*>(Object::lookup(id)); n && n->moveWatcher() == this) n->setMoveWatcher(nullptr);
    // No contact callback may run into a world half taken apart. The explicit reset also frees the
    // Box2D world while the relay, still its filter, exists; by member order the relay would go
    // first.
    world_->SetContactListener(nullptr);
    world_.reset();
    // Another world may have been provided since; its entry must stay.
    if (engine_.service<PhysicsWorld>() == this) engine_.provide<PhysicsWorld>(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

// Sleeping bodies are not integrated, so without the waking they would stay put under the new
// gravity.
void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(toB2(g));
    for (Body* b : bodies_)
        if (b->body_) b->body_->SetAwake(true);
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }  // less the anchor

// Kinematic bodies count when awake; static ones never do.
int PhysicsWorld::awakeBodyCount() const {
    int awake = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b != anchor_ && b->GetType() != b2_staticBody && b->IsAwake()) ++awake;
    return awake;
}

// Box2D's list also holds pairs whose bounding boxes overlap without the shapes touching, hence
// the test.
int PhysicsWorld::contactCount() const {
    int n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

// ---- layers -------------------------------------------------------------------------------

bool PhysicsWorld::layersCollide(int a, int b) const {
    // Outside 0..31 the answer is no, so a collider on such a layer meets nothing, and the shift
    // below stays defined.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides_[a] >> b) & 1u;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        assert(!"physics layers are 0..31");
        return;
    }
    // Both directions are written together, so testing one is enough. An unchanged setting wakes
    // nobody.
    if (layersCollide(a, b) == collide) return;
    if (collide) {
        // For layers 2 and 5 this sets bit 5 in row 2 and bit 2 in row 5. The table stays
        // symmetric, so the order in which Box2D hands over two fixtures does not matter.
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    } else {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    }
    for (Collider* c : colliders_)
        if (c->layer_ == a || c->layer_ == b) {
            // Refilter marks existing contacts for a new filter check and the fixture's proxies
            // for a new pair search. The waking lets a body fall when the layer it rested on is
            // switched off.
            for (b2Fixture* f : c->fixtures_) f->Refilter();
            wakeAround(c->fixtures_);
        }
    // Comes after the loop, because the search looks only at proxies marked as moved, which
    // Refilter has just done.
    findNewContacts();
}

void PhysicsWorld::findNewContacts() {
    // Pairs allowed again would otherwise wait one extra step for the broad phase.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

}  // namespace eng
