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
#include "platform/physics/PolygonCollider.h"
#include "platform/core/Registry.h"

namespace eng {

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

namespace {

// The physics library asserts on a pose or a speed that is not finite, and far out its floats
// lose all precision; poses past this (world units) and speeds past kMaxPhysicsSpeed (units
// or radians per second) never reach it.
constexpr float kMaxPhysicsCoordinate = 1e7f;
constexpr float kMaxPhysicsSpeed = 1e6f;

bool takesPose(const b2Vec2& p, float angle) {
    return std::fabs(p.x) <= kMaxPhysicsCoordinate && std::fabs(p.y) <= kMaxPhysicsCoordinate && std::isfinite(angle);
}
bool takesMotion(const b2BodyDef& d) {
    return std::fabs(d.linearVelocity.x) <= kMaxPhysicsSpeed && std::fabs(d.linearVelocity.y) <= kMaxPhysicsSpeed &&
           std::fabs(d.angularVelocity) <= kMaxPhysicsSpeed && d.linearDamping >= 0 && d.angularDamping >= 0 &&
           std::isfinite(d.linearDamping) && std::isfinite(d.angularDamping) && std::isfinite(d.gravityScale);
}

// Solver passes per step: the usual choice for platformers, stable stacks at 50 steps a second.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A one-way platform holds a body only when the contact normal is within about 80 degrees of
// the platform's up direction and the body is not rising faster than this (m/s).
constexpr float kOneWayMinCos = 0.17f;
constexpr float kOneWayRiseSpeed = 0.05f;
// Object and body poses closer than this (metres, radians) are the same pose.
constexpr float kPoseEpsilon = 1e-5f;
// An "infinite" ray stops here (metres): far beyond any level.
constexpr float kMaxRayLength = 100000.0f;
// Convex pieces smaller than this (square metres) are dropped as slivers.
constexpr float kMinPieceArea = 1e-5f;
// Chain points closer than this merge (the solver needs distinct neighbours).
constexpr float kChainWeld = 0.01f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

uint64_t pairKey(const Collider* a, const Collider* b) {
    uint64_t ia = a->objectId().index, ib = b->objectId().index;
    if (ia > ib) std::swap(ia, ib);
    return (ia << 32) | ib;
}

// Box2D leaves a sleeping body asleep when what it rests on moves or goes away; anything that
// changes a collider wakes the bodies touching it, so they fall or get pushed.
void wakeNeighbours(b2Body* body) {
    body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void wakeAround(const std::vector<b2Fixture*>& fixtures) {
    b2Body* last = nullptr;
    for (b2Fixture* f : fixtures)
        if (f->GetBody() != last) wakeNeighbours(last = f->GetBody());
}

float wrapAngle(float radians) { return std::remainder(radians, 2.0f * kPi); }

// A 2D affine map from a collider's local space into its body's frame.
struct LocalToBody {
    Vec2 origin, ex, ey;
    b2Vec2 operator()(Vec2 p) const { return toB2(origin + ex * p.x + ey * p.y); }
    float radiusScale() const { return std::max(ex.length(), ey.length()); }
};

LocalToBody mapInto(const Node& colliderNode, const Node& frameNode) {
    Vec3 o = colliderNode.transformPoint({0, 0, 0});
    Vec3 x = colliderNode.transformPoint({1, 0, 0});
    Vec3 y = colliderNode.transformPoint({0, 1, 0});
    Vec3 framePos = frameNode.position();
    float a = -frameNode.rotation().angleZ() * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    auto rot = [&](Vec2 v) { return Vec2{c * v.x - s * v.y, s * v.x + c * v.y}; };
    LocalToBody m;
    m.origin = rot(o.xy() - framePos.xy());
    m.ex = rot((x - o).xy());
    m.ey = rot((y - o).xy());
    return m;
}

// The newest transform change between a collider's object and its body's object (exclusive).
uint64_t chainStamp(const Node& from, const Node* stopAt) {
    uint64_t s = 0;
    for (const Node* n = &from; n && n != stopAt; n = n->parent()) s = std::max(s, n->transformStamp());
    return s;
}

// The solver's shapes for one collider outline, in its body's frame.
struct ShapeSet {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;
    std::vector<b2Vec2> loop;  // a closed chain, counter-clockwise
    int count() const { return int(polygons.size() + circles.size() + edges.size() + (loop.empty() ? 0 : 1)); }
};

bool makeShapes(const ColliderShape& shape, const LocalToBody& map, ShapeSet& out, std::string& why) {
    using K = ColliderShape::Kind;
    std::vector<Vec2> pts;
    pts.reserve(shape.points.size());
    for (Vec2 p : shape.points) pts.push_back(fromB2(map(p)));
    switch (shape.kind) {
        case K::None: why = "has no shape"; return false;
        case K::Circle: {
            float r = shape.radius * map.radiusScale();
            if (!(r > 0.0001f) || !std::isfinite(r)) {
                why = "radius must be above 0";
                return false;
            }
            b2CircleShape c;
            c.m_p = map(shape.center);
            c.m_radius = r;
            out.circles.push_back(c);
            return true;
        }
        case K::Polygon: {
            auto welded = geometry::weld(pts, b2_linearSlop, true);
            auto pieces = geometry::convexPieces(welded, b2_maxPolygonVertices, kMinPieceArea);
            if (pieces.empty()) {
                why = "needs at least 3 points enclosing an area";
                return false;
            }
            for (auto& piece : pieces) {
                std::vector<b2Vec2> v;
                for (Vec2 p : piece) v.push_back(toB2(p));
                b2PolygonShape poly;
                poly.Set(v.data(), int32(v.size()));
                out.polygons.push_back(poly);
            }
            return true;
        }
        case K::Path: {
            auto welded = geometry::weld(pts, b2_linearSlop, false);
            if (welded.size() < 2) {
                why = "needs at least 2 distinct points";
                return false;
            }
            for (size_t i = 0; i + 1 < welded.size(); ++i) {
                b2EdgeShape e;
                e.SetTwoSided(toB2(welded[i]), toB2(welded[i + 1]));
                out.edges.push_back(e);
            }
            return true;
        }
        case K::Loop: {
            auto welded = geometry::weld(pts, kChainWeld, true);
            float area2 = geometry::signedArea2(welded);
            if (welded.size() < 3 || std::fabs(area2) < kMinPieceArea) {
                why = "a closed chain needs at least 3 points enclosing an area";
                return false;
            }
            // Chains are solid on the right of their direction: counter-clockwise keeps the
            // outside solid whatever the content's winding or a mirroring scale.
            if (area2 < 0) std::reverse(welded.begin(), welded.end());
            for (Vec2 p : welded) out.loop.push_back(toB2(p));
            return true;
        }
    }
    return false;
}

struct RayCollector final : b2RayCastCallback {
    std::function<bool(const b2Fixture*)> accept;
    bool all = false;
    std::vector<RaycastHit> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        if (!accept(f)) return -1.0f;  // ignore and go on
        RaycastHit h;
        h.collider = colliderOf(f);
        h.point = fromB2(p);
        h.normal = fromB2(n);
        h.fraction = fraction;
        if (all) {
            hits.push_back(h);
            return 1.0f;
        }
        hits.assign(1, h);
        return fraction;  // clip to the nearest so far
    }
};

struct AabbCollector final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (found.empty() || found.back() != f)
            if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        return true;
    }
};

}  // namespace

// ---- the contact relay --------------------------------------------------------------------

// Box2D forbids changes inside its callbacks: the relay only records what happened.
class PhysicsWorld::Relay final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Relay(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* ca = colliderOf(a);
        const Collider* cb = colliderOf(b);
        if (!ca || !cb) return true;
        return world_.layersCollide(ca->layer_, cb->layer_);
    }
    void BeginContact(b2Contact* c) override { world_.recordContact(c, EventKind::Begin); }
    void EndContact(b2Contact* c) override {
        world_.oneWay_.erase(c);
        world_.recordContact(c, EventKind::End);
    }
    void PreSolve(b2Contact* c, const b2Manifold*) override { world_.preSolve(c); }

private:
    PhysicsWorld& world_;
};

Body* RaycastHit::body() const { return collider ? collider->attachedBody() : nullptr; }

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    relay_ = std::make_unique<Relay>(*this);
    world_->SetContactListener(relay_.get());
    world_->SetContactFilter(relay_.get());
    b2BodyDef anchor;
    anchor_ = world_->CreateBody(&anchor);
    std::fill(std::begin(collides_), std::end(collides_), 0xffffffffu);
    const void* types[] = {&TypeInfo::of<Body>(), &TypeInfo::of<BoxCollider>(), &TypeInfo::of<CircleCollider>(),
                           &TypeInfo::of<PolygonCollider>(), &TypeInfo::of<EdgeCollider>(), &TypeInfo::of<ChainCollider>(),
                           &TypeInfo::of<Collider>(), &TypeInfo::of<HingeJoint>()};
    std::copy(std::begin(types), std::end(types), physicsTypes_);
    engine.provide<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach into it.
    for (HingeJoint* j : joints_) {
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
    world_->SetContactListener(nullptr);
    world_.reset();
    if (engine_.service<PhysicsWorld>() == this) engine_.provide<PhysicsWorld>(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(toB2(g));
    for (Body* b : bodies_)
        if (b->body_) b->body_->SetAwake(true);
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }  // less the anchor

int PhysicsWorld::contactCount() const {
    int n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

// ---- layers -------------------------------------------------------------------------------

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides_[a] >> b) & 1u;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        assert(!"physics layers are 0..31");
        return;
    }
    if (layersCollide(a, b) == collide) return;
    if (collide) {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    } else {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    }
    for (Collider* c : colliders_)
        if (c->layer_ == a || c->layer_ == b) {
            for (b2Fixture* f : c->fixtures_) f->Refilter();
            wakeAround(c->fixtures_);
        }
    findNewContacts();
}

void PhysicsWorld::findNewContacts() {
    // Pairs allowed again would otherwise wait one extra step for the broad phase.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

// ---- membership ---------------------------------------------------------------------------

Body* PhysicsWorld::ownerFor(const Collider* c) const {
    for (const Node* n = &c->node(); n; n = n->parent()) {
        for (const auto& comp : n->components()) {
            auto* b = dynamic_cast<Body*>(comp.get());
            if (b && b->body_ && b->isActiveAndEnabled() && !n->destroyed()) return b;
        }
    }
    return nullptr;
}

void PhysicsWorld::addBody(Body* b) {
    if (b->body_) return;
    Node& n = b->node();
    Vec3 p = n.position();
    b2BodyDef def;
    def.type = b->type_ == BodyType::Dynamic ? b2_dynamicBody : b->type_ == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = n.rotation().angleZ() * kDeg2Rad;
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
    if (!takesPose(def.position, def.angle) || !takesMotion(def)) {
        log::error("physics: '" + n.path() + "' Body: its position, rotation, speed or drag is out of what the physics takes; "
                   "it takes no part in the world");
        return;
    }
    b->body_ = world_->CreateBody(&def);
    b->world_ = this;
    b->writtenPosition_ = {def.position.x, def.position.y};
    b->writtenAngle_ = def.angle;
    b->syncedStamp_ = n.hierarchyStamp();
    b->builtScale_ = n.lossyScale();
    b->depth_ = 0;
    for (const Node* p = n.parent(); p; p = p->parent()) ++b->depth_;
    b->worldIndex_ = int(bodies_.size());
    bodies_.push_back(b);
    bodiesSorted_ = false;
    adoptColliders(b);
    b->applyMass();
    b->rebuildLocks();
    makeJoints();
}

void PhysicsWorld::removeBody(Body* b, bool handOver) {
    if (!b->body_) return;
    b->captureState();
    Node& n = b->node();
    // A body leaving with its whole object takes its colliders along; a body removed alone
    // hands them to the next body above (or the static scenery).
    bool subtreeLeaving = !handOver || !n.activeInHierarchy() || n.destroyed();
    std::vector<Collider*> carried = b->colliders_;
    for (Collider* c : carried) detachCollider(c);
    b->clearLocks();
    breakJointsOf(b);  // the solver would free them with the body, behind the hinges' backs
    world_->DestroyBody(b->body_);
    b->body_ = nullptr;
    int i = b->worldIndex_;
    bodies_[size_t(i)] = bodies_.back();
    bodies_[size_t(i)]->worldIndex_ = i;
    bodies_.pop_back();
    b->worldIndex_ = -1;
    bodiesSorted_ = false;
    if (subtreeLeaving) return;
    for (Collider* c : carried)
        if (c->isActiveAndEnabled() && !c->node().destroyed()) attachCollider(c);
}

void PhysicsWorld::adoptColliders(Body* body) {
    std::vector<Collider*> moving;
    auto walk = [&](auto&& self, Node* n) -> void {
        if (!n->activeInHierarchy()) return;
        for (const auto& comp : n->components()) {
            if (n != &body->node())
                if (auto* other = dynamic_cast<Body*>(comp.get()); other && other->body_) return;  // its own subtree
        }
        for (const auto& comp : n->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->attached_ && c->owner_ != body) moving.push_back(c);
        for (const auto& ch : n->children()) self(self, ch.get());
    };
    walk(walk, &body->node());
    for (Collider* c : moving) {
        if (ownerFor(c) != body) continue;
        detachCollider(c);
        attachCollider(c);
    }
}

// ---- hinges ---------------------------------------------------------------------------------

void PhysicsWorld::addJoint(HingeJoint* j) {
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

bool PhysicsWorld::makeJoint(HingeJoint* j) {
    if (j->joint_) return true;
    Body* self = j->ownBody();
    if (!self || !self->body_ || !self->isActiveAndEnabled()) return false;
    Body* other = j->connectedBody_.get();
    if (!j->connectedBody_.unset() && (!other || !other->body_ || !other->isActiveAndEnabled())) return false;
    if (other == self) return false;
    b2Body* a = other ? other->body_ : anchor_;
    b2Body* b = self->body_;
    Vec2 here = j->node().transformPoint({j->anchor_.x, j->anchor_.y, 0}).xy();
    if (!j->configured_) {
        // The start pose: angles and limits count from here, every time the hinge returns.
        if (j->autoConfigure_) j->connectedAnchor_ = other ? other->node().inverseTransformPoint({here.x, here.y, 0}).xy() : here;
        j->referenceAngle_ = b->GetAngle() - a->GetAngle();
        j->configured_ = true;
    }
    Vec2 there = other ? other->node().transformPoint({j->connectedAnchor_.x, j->connectedAnchor_.y, 0}).xy() : j->connectedAnchor_;
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(toB2(there));
    def.localAnchorB = b->GetLocalPoint(toB2(here));
    def.referenceAngle = j->referenceAngle_;
    def.enableLimit = j->useLimits_;
    def.lowerAngle = j->lowerAngle_ * kDeg2Rad;
    def.upperAngle = j->upperAngle_ * kDeg2Rad;
    def.enableMotor = j->useMotor_;
    def.motorSpeed = j->motorSpeed_ * kDeg2Rad;
    def.maxMotorTorque = j->maxMotorTorque_;
    def.collideConnected = false;
    j->joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
    b->SetAwake(true);
    return true;
}

void PhysicsWorld::breakJoint(HingeJoint* j) {
    if (!j->joint_) return;
    j->joint_->GetBodyA()->SetAwake(true);
    j->joint_->GetBodyB()->SetAwake(true);
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
}

void PhysicsWorld::breakJointsOf(const Body* body) {
    for (HingeJoint* j : joints_)
        if (j->joint_ && (j->joint_->GetBodyA() == body->body_ || j->joint_->GetBodyB() == body->body_)) breakJoint(j);
}

void PhysicsWorld::attachCollider(Collider* c) {
    if (c->attached_) return;
    Node& n = c->node();
    c->world_ = this;
    c->attached_ = true;
    c->layer_ = n.layer();
    c->serial_ = ++order_;
    c->worldIndex_ = int(colliders_.size());
    colliders_.push_back(c);
    Body* owner = ownerFor(c);
    c->owner_ = owner;
    if (!owner) {
        Vec3 p = n.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = n.rotation().angleZ() * kDeg2Rad;
        if (!takesPose(def.position, def.angle)) {
            if (!c->reported_) log::error("physics: '" + n.path() + "' " + c->type().name() + ": its position or rotation is out of what the physics takes; it takes no part in the world");
            c->reported_ = true;
            return;
        }
        c->ownBody_ = world_->CreateBody(&def);
        c->syncedStamp_ = n.hierarchyStamp();
        c->builtScale_ = n.lossyScale();
    } else {
        c->syncedStamp_ = chainStamp(n, &owner->node());
        owner->colliders_.push_back(c);
    }
    buildFixtures(c);
    if (owner) owner->applyMass();
}

void PhysicsWorld::detachCollider(Collider* c) {
    if (!c->attached_) return;
    destroyFixtures(c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    if (Body* owner = c->owner_) {
        auto& v = owner->colliders_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        owner->applyMass();
        c->owner_ = nullptr;
    }
    // Every touch ended with the fixtures; drop any remainder so no list keeps this collider.
    for (const auto& t : c->touching_) {
        if (Object::lookup(t.id) != t.other) continue;
        auto& o = t.other->touching_;
        o.erase(std::remove_if(o.begin(), o.end(), [&](const Collider::Touch& x) { return x.other == c; }), o.end());
    }
    c->touching_.clear();
    int i = c->worldIndex_;
    colliders_[size_t(i)] = colliders_.back();
    colliders_[size_t(i)]->worldIndex_ = i;
    colliders_.pop_back();
    c->worldIndex_ = -1;
    c->attached_ = false;
}

void PhysicsWorld::buildFixtures(Collider* c) {
    b2Body* target = c->owner_ ? c->owner_->body_ : c->ownBody_;
    if (!target) return;
    const Node& frame = c->owner_ ? c->owner_->node() : c->node();
    ShapeSet set;
    std::string why;
    if (!makeShapes(c->localShape(), mapInto(c->node(), frame), set, why)) {
        if (!c->reported_) log::error("physics: '" + c->node().path() + "' " + c->type().name() + ": " + why + "; it takes no part in the world");
        c->reported_ = true;
        return;
    }
    if (c->isTrigger_) sensorsDirty_ = true;
    b2FixtureDef def;
    def.density = c->isTrigger_ ? 0.0f : c->density_;  // triggers weigh nothing
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    auto add = [&](const b2Shape& s) {
        def.shape = &s;
        c->fixtures_.push_back(target->CreateFixture(&def));
    };
    for (auto& s : set.polygons) add(s);
    for (auto& s : set.circles) add(s);
    for (auto& s : set.edges) add(s);
    if (!set.loop.empty()) {
        b2ChainShape chain;
        chain.CreateLoop(set.loop.data(), int32(set.loop.size()));
        add(chain);
    }
}

void PhysicsWorld::destroyFixtures(Collider* c) {
    wakeAround(c->fixtures_);
    if (!c->fixtures_.empty() && c->fixtures_.front()->IsSensor()) sensorsDirty_ = true;
    if (!sensorPairs_.empty())
        for (b2Fixture* f : c->fixtures_) dropSensorPairs(f);
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
}

bool PhysicsWorld::reshapeInPlace(Collider* c) {
    // Same pieces, new corners: the contacts live on, so a collider moved every frame (an
    // edge whose offset follows something) does not end and begin its touches each time.
    b2Body* target = c->owner_ ? c->owner_->body_ : c->ownBody_;
    if (!target || c->fixtures_.empty()) return false;
    const Node& frame = c->owner_ ? c->owner_->node() : c->node();
    ShapeSet set;
    std::string why;
    if (!makeShapes(c->localShape(), mapInto(c->node(), frame), set, why)) return false;
    if (set.count() != int(c->fixtures_.size())) return false;
    size_t pi = 0, ci = 0, ei = 0;
    for (b2Fixture* f : c->fixtures_) {
        b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_polygon: if (pi >= set.polygons.size()) return false; ++pi; break;
            case b2Shape::e_circle: if (ci >= set.circles.size()) return false; ++ci; break;
            case b2Shape::e_edge: if (ei >= set.edges.size()) return false; ++ei; break;
            case b2Shape::e_chain:
                if (set.loop.empty() || static_cast<b2ChainShape*>(s)->m_count != int32(set.loop.size() + 1)) return false;
                break;
            default: return false;
        }
    }
    pi = ci = ei = 0;
    for (b2Fixture* f : c->fixtures_) {
        b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_polygon: *static_cast<b2PolygonShape*>(s) = set.polygons[pi++]; break;
            case b2Shape::e_circle: *static_cast<b2CircleShape*>(s) = set.circles[ci++]; break;
            case b2Shape::e_edge: *static_cast<b2EdgeShape*>(s) = set.edges[ei++]; break;
            case b2Shape::e_chain: {
                auto* chain = static_cast<b2ChainShape*>(s);
                chain->Clear();
                chain->CreateLoop(set.loop.data(), int32(set.loop.size()));
                break;
            }
            default: break;
        }
    }
    // Refresh the broad-phase boxes for the new corners.
    target->SetTransform(target->GetPosition(), target->GetAngle());
    wakeNeighbours(target);
    return true;
}

void PhysicsWorld::rebuildCollider(Collider* c) {
    if (!c->attached_) return;
    if (!reshapeInPlace(c)) {
        destroyFixtures(c);
        buildFixtures(c);
    }
    if (c->owner_) c->owner_->applyMass();
}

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
        wakeNeighbours(c->ownBody_);
    }
    Vec3 scale = n.lossyScale();
    if (!(scale == c->builtScale_)) {
        c->builtScale_ = scale;
        rebuildCollider(c);
    }
}

void PhysicsWorld::syncFromObjects() {
    for (Body* b : bodies_) {
        uint64_t s = b->node().hierarchyStamp();
        if (s == b->syncedStamp_) continue;
        b->syncedStamp_ = s;
        pullBodyPose(b);
    }
    bool refiltered = false;
    std::vector<Collider*> moving;
    for (Collider* c : colliders_) {
        Node& n = c->node();
        if (n.layer() != c->layer_) {
            c->layer_ = n.layer();
            for (b2Fixture* f : c->fixtures_) f->Refilter();
            wakeAround(c->fixtures_);
            refiltered = true;
        }
        if (!c->owner_) {
            uint64_t s = n.hierarchyStamp();
            if (s == c->syncedStamp_) continue;
            c->syncedStamp_ = s;
            if (ownerFor(c)) moving.push_back(c);  // moved under a body
            else pullStaticPose(c);
        } else if (&n != &c->owner_->node()) {
            uint64_t s = chainStamp(n, &c->owner_->node());
            if (s == c->syncedStamp_) continue;
            c->syncedStamp_ = s;
            if (ownerFor(c) != c->owner_) moving.push_back(c);  // reparented
            else rebuildCollider(c);
        }
    }
    for (Collider* c : moving) {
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
    sortBodies();
    for (Body* b : bodies_) {
        if (b->depth_ == 0) continue;  // a root object rides nothing
        b2Body* rider = b->body_;
        if (b->type_ == BodyType::Static || !rider->IsEnabled()) continue;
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
    sortBodies();
    for (Body* b : bodies_) {
        b2Body* body = b->body_;
        if (b->type_ == BodyType::Static || !body->IsEnabled() || !body->IsAwake()) continue;
        if (b->lock_) holdFrozenAxes(b);
        const b2Vec2& p = body->GetPosition();
        float angle = body->GetAngle();
        bool moved = p.x != b->writtenPosition_.x || p.y != b->writtenPosition_.y;
        bool turned = angle != b->writtenAngle_ && !body->IsFixedRotation();
        if (!moved && !turned) continue;  // awake but still: the object is already there
        Node& n = b->node();
        if (moved) {
            float z = n.parent() ? n.position().z : n.localPosition().z;
            n.setPosition({p.x, p.y, z});
        }
        if (turned) n.setRotation(Quat::angleAxisZ(angle * kRad2Deg));
        b->writtenPosition_ = {p.x, p.y};
        b->writtenAngle_ = angle;
        // A body that cannot turn still turns with a parent that did this step: then its object
        // is not where the body is, and the body must follow it before the next step.
        if (std::fabs(wrapAngle(n.rotation().angleZ() * kDeg2Rad - angle)) > kPoseEpsilon) continue;
        b->syncedStamp_ = n.hierarchyStamp();
    }
}

// ---- events -------------------------------------------------------------------------------

void PhysicsWorld::fillContact(Event& e, b2Fixture* fa, b2Fixture* fb, b2Contact* contact) const {
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    b2Vec2 at = ba->GetWorldCenter();
    if (!e.trigger && contact) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = fromB2(wm.points[i]);
        e.normal = fromB2(wm.normal);
        if (e.pointCount > 0) at = wm.points[0];
    }
    e.velocityAB = fromB2(ba->GetLinearVelocityFromWorldPoint(at) - bb->GetLinearVelocityFromWorldPoint(at));
}

void PhysicsWorld::recordContact(b2Contact* contact, EventKind kind) {
    recordTouch(contact->GetFixtureA(), contact->GetFixtureB(), kind, contact);
}

void PhysicsWorld::recordTouch(b2Fixture* fa, b2Fixture* fb, EventKind kind, b2Contact* contact) {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b) return;
    // A collider of several pieces touches another once, however many pieces meet.
    auto find = [](std::vector<Collider::Touch>& list, const Collider* other) {
        return std::find_if(list.begin(), list.end(), [&](const Collider::Touch& t) { return t.other == other; });
    };
    if (kind == EventKind::Begin) {
        auto it = find(a->touching_, b);
        if (it != a->touching_.end()) {
            ++it->count;
            if (auto jt = find(b->touching_, a); jt != b->touching_.end()) ++jt->count;
            return;
        }
        a->touching_.push_back({b, b->objectId(), 1});
        b->touching_.push_back({a, a->objectId(), 1});
        begunPairs_.push_back(pairKey(a, b));
    } else {
        auto it = find(a->touching_, b);
        if (it == a->touching_.end()) return;
        auto jt = find(b->touching_, a);
        if (--it->count > 0) {
            if (jt != b->touching_.end()) --jt->count;
            return;
        }
        a->touching_.erase(it);
        if (jt != b->touching_.end()) b->touching_.erase(jt);
    }
    queueEvent(kind, a, b, fa, fb, contact, kind == EventKind::Begin);
}

void PhysicsWorld::queueEvent(EventKind kind, Collider* a, Collider* b, b2Fixture* fa, b2Fixture* fb,
                              b2Contact* contact, bool withContact) {
    Event e{};
    e.kind = kind;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = a;
    e.b = b;
    e.idA = a->objectId();
    e.idB = b->objectId();
    if (a->owner_) e.bodyA = a->owner_->objectId();
    if (b->owner_) e.bodyB = b->owner_->objectId();
    if (withContact) fillContact(e, fa, fb, contact);
    events_.push_back(e);
}

bool PhysicsWorld::isPhysicsComponent(const Component* c) const {
    const void* t = &c->type();
    return std::find(std::begin(physicsTypes_), std::end(physicsTypes_), t) != std::end(physicsTypes_);
}

bool PhysicsWorld::hasListeners(const Node& n) const {
    for (const auto& comp : n.components())
        if (!isPhysicsComponent(comp.get())) return true;
    return false;
}

// Whether an event between these colliders could reach any component at all: most ground,
// scenery and crates carry nothing but physics, and their stays need not be built.
bool PhysicsWorld::anyListener(const Collider* a, const Collider* b) const {
    for (const Collider* c : {a, b}) {
        if (hasListeners(c->node())) return true;
        if (c->owner_ && &c->owner_->node() != &c->node() && hasListeners(c->owner_->node())) return true;
    }
    return false;
}

void PhysicsWorld::collectStays() {
    stayPairs_.clear();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b) continue;
        // A pair at rest (both bodies asleep, or asleep on scenery) reports no stays until
        // something wakes it; a body that must keep hearing them is made sleepless.
        if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) continue;
        if (!anyListener(a, b)) continue;
        uint64_t key = pairKey(a, b);
        if (!begunPairs_.empty() && std::find(begunPairs_.begin(), begunPairs_.end(), key) != begunPairs_.end()) continue;
        // Only colliders of several pieces can meet in more than one contact.
        bool several = a->fixtures_.size() > 1 || b->fixtures_.size() > 1 || fa->GetShape()->GetChildCount() > 1 ||
                       fb->GetShape()->GetChildCount() > 1;
        if (several) {
            if (std::find(stayPairs_.begin(), stayPairs_.end(), key) != stayPairs_.end()) continue;
            stayPairs_.push_back(key);
        }
        queueEvent(EventKind::Stay, a, b, fa, fb, c, true);
    }
    for (const SensorPair& p : sensorPairs_) {
        if (p.step != stepCount_ || (!p.a->GetBody()->IsAwake() && !p.b->GetBody()->IsAwake())) continue;
        Collider* a = colliderOf(p.a);
        Collider* b = colliderOf(p.b);
        if (!anyListener(a, b)) continue;
        uint64_t key = pairKey(a, b);
        if (std::find(begunPairs_.begin(), begunPairs_.end(), key) != begunPairs_.end()) continue;
        if (std::find(stayPairs_.begin(), stayPairs_.end(), key) != stayPairs_.end()) continue;
        stayPairs_.push_back(key);
        queueEvent(EventKind::Stay, a, b, p.a, p.b, nullptr, true);  // a sensor pair: a trigger event
    }
}

// Box2D makes contacts only where a dynamic body takes part; a trigger still notices
// kinematic bodies and scenery (a flying robot's trigger reaching a marker), so those pairs
// are found here after each step.
void PhysicsWorld::updateSensorPairs() {
    ++stepCount_;
    if (sensorsDirty_) {
        quietSensors_.clear();
        for (Collider* c : colliders_)
            for (b2Fixture* f : c->fixtures_)
                if (f->IsSensor() && f->GetBody()->GetType() != b2_dynamicBody) quietSensors_.push_back(f);
        sensorsDirty_ = false;
    }
    // Their boxes once per step, for the many cheap rejections below.
    sensorBoxes_.resize(quietSensors_.size());
    for (size_t i = 0; i < quietSensors_.size(); ++i) {
        b2Fixture* g = quietSensors_[i];
        b2AABB box = g->GetAABB(0);
        for (int32 child = 1; child < g->GetShape()->GetChildCount(); ++child) box.Combine(g->GetAABB(child));
        sensorBoxes_[i] = box;
    }
    AabbCollector q;
    auto consider = [&](b2Fixture* f, b2Fixture* g) {
        b2Body* body = f->GetBody();
        b2Body* other = g->GetBody();
        if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled() || !colliderOf(g)) return;
        if (!f->IsSensor() && !g->IsSensor()) return;
        // Two awake kinematic bodies: the pair is looked at from one side only.
        if (other->GetType() == b2_kinematicBody && other->IsAwake() && other < body) return;
        if (!relay_->ShouldCollide(f, g) || !shapesOverlap(f, g)) return;
        markSensorPair(f, g);
    };
    for (Body* k : bodies_) {
        b2Body* body = k->body_;
        if (k->type_ != BodyType::Kinematic || !body->IsEnabled() || !body->IsAwake()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!colliderOf(f)) continue;
            if (f->IsSensor()) {
                // A kinematic trigger notices anything that is not dynamic.
                q.found.clear();
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) world_->QueryAABB(&q, f->GetAABB(child));
                for (b2Fixture* g : q.found) consider(f, g);
            } else if (!quietSensors_.empty()) {
                // A solid kinematic collider is noticed only by triggers: few, so look at each.
                b2AABB box = f->GetAABB(0);
                for (int32 child = 1; child < f->GetShape()->GetChildCount(); ++child) box.Combine(f->GetAABB(child));
                for (size_t i = 0; i < quietSensors_.size(); ++i)
                    if (b2TestOverlap(box, sensorBoxes_[i])) consider(f, quietSensors_[i]);
            }
        }
    }
    // Pairs not seen again have parted, unless their kinematic body sleeps (not looked at).
    for (size_t i = 0; i < sensorPairs_.size();) {
        SensorPair p = sensorPairs_[i];
        bool resting = false;
        for (b2Body* b : {p.a->GetBody(), p.b->GetBody()})
            resting = resting || (b->GetType() == b2_kinematicBody && b->IsEnabled() && !b->IsAwake());
        if (p.step == stepCount_ || resting) {
            ++i;
            continue;
        }
        sensorPairs_.erase(sensorPairs_.begin() + long(i));
        recordTouch(p.a, p.b, EventKind::End, nullptr);
    }
}

bool PhysicsWorld::shapesOverlap(b2Fixture* f, b2Fixture* g) const {
    const b2Shape* sa = f->GetShape();
    const b2Shape* sb = g->GetShape();
    for (int32 i = 0; i < sa->GetChildCount(); ++i)
        for (int32 j = 0; j < sb->GetChildCount(); ++j)
            if (b2TestOverlap(f->GetAABB(i), g->GetAABB(j)) &&
                b2TestOverlap(sa, i, sb, j, f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
                return true;
    return false;
}

void PhysicsWorld::markSensorPair(b2Fixture* f, b2Fixture* g) {
    if (g < f) std::swap(f, g);
    for (SensorPair& p : sensorPairs_)
        if (p.a == f && p.b == g) {
            p.step = stepCount_;
            return;
        }
    sensorPairs_.push_back({f, g, stepCount_});
    recordTouch(f, g, EventKind::Begin, nullptr);
}

void PhysicsWorld::dropSensorPairs(const b2Fixture* f) {
    for (size_t i = 0; i < sensorPairs_.size();) {
        SensorPair p = sensorPairs_[i];
        if (p.a != f && p.b != f) {
            ++i;
            continue;
        }
        sensorPairs_.erase(sensorPairs_.begin() + long(i));
        recordTouch(p.a, p.b, EventKind::End, nullptr);
    }
}

void PhysicsWorld::deliverEvents() {
    if (events_.empty()) return;
    // Events caused by the handlers (a destroyed object's end events) wait for the next step.
    delivering_.swap(events_);
    for (const Event& e : delivering_) {
        deliverSide(e, true);
        deliverSide(e, false);
    }
    delivering_.clear();
}

namespace {
bool liveObject(const Node& n) { return n.activeInHierarchy() && !n.destroyed(); }
}  // namespace

void PhysicsWorld::deliverSide(const Event& e, bool sideA) {
    Collider* self = sideA ? e.a : e.b;
    Collider* other = sideA ? e.b : e.a;
    ObjectId selfId = sideA ? e.idA : e.idB;
    ObjectId otherId = sideA ? e.idB : e.idA;
    ObjectId bodyId = sideA ? e.bodyA : e.bodyB;
    ObjectId otherBodyId = sideA ? e.bodyB : e.bodyA;
    auto bothExist = [&] { return Object::lookup(selfId) == self && Object::lookup(otherId) == other; };
    if (!bothExist()) return;
    if (!liveObject(self->node())) return;
    if (e.kind != EventKind::End) {
        // A begin or stay is skipped for a collider switched off by an earlier handler, and
        // when the other side's object was deactivated or destroyed (a pickup used up by the
        // hero's first collider is not picked up again by its second); a receiver that heard
        // the begin hears the end.
        if (!self->isActiveAndEnabled() || !liveObject(other->node())) return;
    }
    Node* nodes[2] = {&self->node(), nullptr};
    if (auto* body = static_cast<Body*>(Object::lookup(bodyId)); body && &body->node() != &self->node()) nodes[1] = &body->node();
    receivers_.clear();
    for (Node* n : nodes) {
        if (!n) continue;
        for (const auto& comp : n->components())
            if (!isPhysicsComponent(comp.get())) receivers_.emplace_back(comp.get());
    }
    if (receivers_.empty()) return;

    Contact ct;
    ct.collider = self;
    ct.otherCollider = other;
    ct.otherBody = static_cast<Body*>(Object::lookup(otherBodyId));
    ct.other = &other->node();
    ct.pointCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) ct.points[i] = {e.points[i], sideA ? -e.normal : e.normal};
    ct.relativeVelocity = sideA ? e.velocityAB : -e.velocityAB;
    bool handled = false;
    for (size_t i = 0; i < receivers_.size(); ++i) {
        Component* comp = receivers_[i].get();
        if (!comp || !comp->isActiveAndEnabled() || comp->node().destroyed()) continue;
        if (handled) {
            // An earlier handler may have freed a side: then the contact's pointers are stale.
            if (!bothExist()) return;
            ct.otherBody = static_cast<Body*>(Object::lookup(otherBodyId));
        }
        handled = true;
        switch (e.kind) {
            case EventKind::Begin: e.trigger ? comp->onTriggerEnter(ct) : comp->onContactBegin(ct); break;
            case EventKind::Stay: e.trigger ? comp->onTriggerStay(ct) : comp->onContactStay(ct); break;
            case EventKind::End: e.trigger ? comp->onTriggerExit(ct) : comp->onContactEnd(ct); break;
        }
    }
}

// ---- one-way platforms ----------------------------------------------------------------------

void PhysicsWorld::preSolve(b2Contact* contact) {
    const Collider* a = colliderOf(contact->GetFixtureA());
    const Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    bool platformIsA = a->oneWay_;
    if (!platformIsA && !b->oneWay_) return;
    auto it = oneWay_.find(contact);
    if (it == oneWay_.end()) it = oneWay_.emplace(contact, passesOneWay(contact, platformIsA)).first;
    if (it->second) contact->SetEnabled(false);
}

bool PhysicsWorld::passesOneWay(b2Contact* contact, bool platformIsA) const {
    b2Fixture* pf = platformIsA ? contact->GetFixtureA() : contact->GetFixtureB();
    b2Fixture* of = platformIsA ? contact->GetFixtureB() : contact->GetFixtureA();
    const Collider* platform = colliderOf(pf);
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 towardOther = platformIsA ? wm.normal : -wm.normal;
    Vec3 up3 = platform->node().up();
    b2Vec2 up(up3.x, up3.y);
    if (up.Normalize() < 1e-6f) up.Set(0, 1);
    b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0] : of->GetBody()->GetWorldCenter();
    b2Vec2 rel = of->GetBody()->GetLinearVelocityFromWorldPoint(at) - pf->GetBody()->GetLinearVelocityFromWorldPoint(at);
    return b2Dot(towardOther, up) < kOneWayMinCos || b2Dot(rel, up) > kOneWayRiseSpeed;
}

// ---- queries ------------------------------------------------------------------------------

bool PhysicsWorld::passesFilter(const b2Fixture* f, LayerMask mask, QueryTriggers triggers) const {
    const Collider* c = colliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && triggers == QueryTriggers::Ignore) return false;
    return mask.has(c->layer_);
}


std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                 QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    Vec2 dir = direction.normalized();
    if (dir.lengthSquared() == 0 || !(distance >= 0)) return out;
    float length = std::isfinite(distance) ? distance : kMaxRayLength;
    auto accept = [&](const b2Fixture* f) { return passesFilter(f, mask, triggers); };

    // Starting inside a shape counts as a hit at the origin.
    AabbCollector inside;
    b2AABB box{{origin.x - 1e-4f, origin.y - 1e-4f}, {origin.x + 1e-4f, origin.y + 1e-4f}};
    world_->QueryAABB(&inside, box);
    for (b2Fixture* f : inside.found) {
        if (!accept(f) || !f->TestPoint(toB2(origin))) continue;
        RaycastHit h;
        h.collider = colliderOf(f);
        h.point = origin;
        h.normal = -dir;
        out.push_back(h);
    }
    if (length > 0) {
        RayCollector rays;
        rays.accept = accept;
        rays.all = true;
        world_->RayCast(&rays, toB2(origin), toB2(origin + dir * length));
        for (auto& h : rays.hits) {
            h.distance = h.fraction * length;
            out.push_back(h);
        }
    }
    for (auto& h : out) h.fraction = length > 0 ? h.distance / length : 0;
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    // One hit per collider: its nearest piece.
    std::vector<RaycastHit> unique;
    for (auto& h : out)
        if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, QueryTriggers triggers) const {
    Vec2 dir = direction.normalized();
    if (dir.lengthSquared() == 0 || !(distance >= 0)) return {};
    float length = std::isfinite(distance) ? distance : kMaxRayLength;
    auto accept = [&](const b2Fixture* f) { return passesFilter(f, mask, triggers); };

    AabbCollector inside;
    b2AABB box{{origin.x - 1e-4f, origin.y - 1e-4f}, {origin.x + 1e-4f, origin.y + 1e-4f}};
    world_->QueryAABB(&inside, box);
    const Collider* best = nullptr;
    for (b2Fixture* f : inside.found) {
        if (!accept(f) || !f->TestPoint(toB2(origin))) continue;
        const Collider* c = colliderOf(f);
        if (!best || c->serial_ < best->serial_) best = c;
    }
    if (best) {
        RaycastHit h;
        h.collider = const_cast<Collider*>(best);
        h.point = origin;
        h.normal = -dir;
        return h;
    }
    if (length <= 0) return {};
    RayCollector rays;
    rays.accept = accept;
    world_->RayCast(&rays, toB2(origin), toB2(origin + dir * length));
    if (rays.hits.empty()) return {};
    RaycastHit h = rays.hits.front();
    h.distance = h.fraction * length;
    return h;
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers) const {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    b2CircleShape circle;
    circle.m_p = toB2(center);
    circle.m_radius = std::max(radius, 1e-6f);
    b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    AabbCollector q;
    world_->QueryAABB(&q, box);
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : q.found) {
        if (!passesFilter(f, mask, triggers)) continue;
        Collider* c = colliderOf(f);
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB cb;
            shape->ComputeAABB(&cb, xf, child);
            if (!b2TestOverlap(cb, box)) continue;
            if (b2TestOverlap(&circle, 0, shape, child, identity, xf)) {
                out.push_back(c);
                break;
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    return out;
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers) const {
    auto all = overlapCircleAll(center, radius, mask, triggers);
    return all.empty() ? nullptr : all.front();
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers) const {
    AabbCollector q;
    b2AABB box{{point.x - 1e-4f, point.y - 1e-4f}, {point.x + 1e-4f, point.y + 1e-4f}};
    world_->QueryAABB(&q, box);
    Collider* best = nullptr;
    for (b2Fixture* f : q.found) {
        if (!passesFilter(f, mask, triggers) || !f->TestPoint(toB2(point))) continue;
        Collider* c = colliderOf(f);
        if (!best || c->serial_ < best->serial_) best = c;
    }
    return best;
}

}  // namespace eng
