// Glue between the physics world's source files and Box2D: conversions, the collider behind
// a fixture, waking what a change touches, the relay of Box2D's callbacks. Only the physics world's .cpp files include it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
class Collider;
namespace physics_glue {

// The physics library asserts on a pose or a speed that is not finite, and far out its floats
// lose all precision; poses past kMaxPhysicsCoordinate (world units) and speeds past
// kMaxPhysicsSpeed (units or radians per second) never reach it.
inline constexpr float kMaxPhysicsCoordinate = 1e7f;
inline constexpr float kMaxPhysicsSpeed = 1e6f;

inline bool takesPose(const b2Vec2& p, float angle) {
    return std::fabs(p.x) <= kMaxPhysicsCoordinate && std::fabs(p.y) <= kMaxPhysicsCoordinate && std::isfinite(angle);
}
inline bool takesMotion(const b2BodyDef& d) {
    return std::fabs(d.linearVelocity.x) <= kMaxPhysicsSpeed && std::fabs(d.linearVelocity.y) <= kMaxPhysicsSpeed &&
           std::fabs(d.angularVelocity) <= kMaxPhysicsSpeed && d.linearDamping >= 0 && d.angularDamping >= 0 &&
           std::isfinite(d.linearDamping) && std::isfinite(d.angularDamping) && std::isfinite(d.gravityScale);
}

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// A fixture's user data is its collider, with the lowest bit set on the pieces of a one-way
// platform: the contact callbacks, run for every touching pair each step, learn that from the
// fixture alone.
inline constexpr uintptr_t kOneWayTag = 1;

inline Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer & ~kOneWayTag);
}
inline bool isOneWay(const b2Fixture* f) { return const_cast<b2Fixture*>(f)->GetUserData().pointer & kOneWayTag; }
inline uintptr_t fixtureData(const Collider* c, bool oneWay) {
    return reinterpret_cast<uintptr_t>(c) | (oneWay ? kOneWayTag : 0);
}

// The pieces of a fixture's shape without asking the shape through a virtual call: only a
// chain has more than one.
inline int32 childCount(const b2Fixture* f) {
    const b2Shape* s = const_cast<b2Fixture*>(f)->GetShape();
    return s->m_type == b2Shape::e_chain ? static_cast<const b2ChainShape*>(s)->m_count - 1 : 1;
}

// Box2D leaves a sleeping body asleep when what it rests on moves or goes away; anything that
// changes a collider wakes the bodies touching it, so they fall or get pushed.
inline void wakeNeighbours(b2Body* body) {
    body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

inline void wakeAround(const std::vector<b2Fixture*>& fixtures) {
    b2Body* last = nullptr;
    for (b2Fixture* f : fixtures)
        if (f->GetBody() != last) wakeNeighbours(last = f->GetBody());
}

// The newest transform change between a collider's object and its body's object (exclusive).
inline uint64_t chainStamp(const Node& from, const Node* stopAt) {
    uint64_t s = 0;
    for (const Node* n = &from; n && n != stopAt; n = n->parent()) s = std::max(s, n->transformStamp());
    return s;
}

// Every fixture touching an area, each once.
struct AabbCollector final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (found.empty() || found.back() != f)
            if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        return true;
    }
};

}  // namespace physics_glue

// Box2D forbids changes inside its callbacks: the relay only records what happened.
class PhysicsWorld::Relay final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Relay(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* ca = physics_glue::colliderOf(a);
        const Collider* cb = physics_glue::colliderOf(b);
        if (!ca || !cb) return true;
        return world_.layersCollide(ca->layer_, cb->layer_);
    }
    void BeginContact(b2Contact* c) override {
        world_.contactBegan(c);
        world_.recordContact(c, EventKind::Begin);
    }
    void EndContact(b2Contact* c) override {
        world_.contactEnded(c);
        world_.oneWay_.erase(c);
        world_.recordContact(c, EventKind::End);
    }
    void PreSolve(b2Contact* c, const b2Manifold*) override { world_.preSolve(c); }

private:
    PhysicsWorld& world_;
};

}  // namespace eng
