// The physics world: contact and trigger events, recorded during the step and delivered
// after it, and one-way platforms.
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

// A one-way platform holds a body only when the contact normal is within about 80 degrees of
// the platform's up direction and the body is not rising faster than this (m/s).
constexpr float kOneWayMinCos = 0.17f;
constexpr float kOneWayRiseSpeed = 0.05f;

uint64_t pairKey(const Collider* a, const Collider* b) {
    uint64_t ia = a->objectId().index, ib = b->objectId().index;
    if (ia > ib) std::swap(ia, ib);
    return (ia << 32) | ib;
}

// How many of the ascending values are at most x. Without a branch per halving: the
// comparisons of a search over boxes that move every step defeat the branch predictor.
size_t countAtMost(const std::vector<float>& sorted, float x) {
    if (sorted.empty()) return 0;
    const float* first = sorted.data();
    size_t n = sorted.size();
    while (n > 1) {
        size_t half = n / 2;
        first = first[half] <= x ? first + half : first;
        n -= half;
    }
    return size_t(first - sorted.data()) + (*first <= x ? 1 : 0);
}

}  // namespace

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
    Event& e = events_.emplace_back();
    e.kind = kind;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = a;
    e.b = b;
    e.idA = a->objectId();
    e.idB = b->objectId();
    if (a->owner_) e.bodyA = a->owner_->objectId();
    if (b->owner_) e.bodyB = b->owner_->objectId();
    if (withContact) fillContact(e, fa, fb, contact);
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

// Box2D flags a contact touching exactly when it calls begin, and clears it exactly when it
// calls end (a contact destroyed while touching ends first), and its list only ever gains
// contacts at the front. So the touching contacts after a new one are those that were already
// kept, and it goes in before the first of them.
void PhysicsWorld::contactBegan(b2Contact* contact) {
    b2Contact* next = contact->GetNext();
    while (next && !next->IsTouching()) next = next->GetNext();
    auto at = touchingContacts_.end();
    if (next)
        at = std::find_if(touchingContacts_.begin(), touchingContacts_.end(),
                          [&](const TouchingContact& t) { return t.contact == next; });
    touchingContacts_.insert(at, {contact, contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()});
}

void PhysicsWorld::contactEnded(b2Contact* contact) {
    auto it = std::find_if(touchingContacts_.begin(), touchingContacts_.end(),
                           [&](const TouchingContact& t) { return t.contact == contact; });
    if (it != touchingContacts_.end()) touchingContacts_.erase(it);
}

bool PhysicsWorld::touchingMatchesWorld() const {
    size_t i = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching() && (i >= touchingContacts_.size() || touchingContacts_[i++].contact != c)) return false;
    return i == touchingContacts_.size();
}

void PhysicsWorld::collectStays() {
    assert(touchingMatchesWorld());
    stayPairs_.clear();
    for (const TouchingContact& t : touchingContacts_) {
        // A pair at rest (both bodies asleep, or asleep on scenery) reports no stays until
        // something wakes it; a body that must keep hearing them is made sleepless. Most
        // touching pairs of a level are at rest: this is asked before anything else is read.
        if (!t.a->IsAwake() && !t.b->IsAwake()) continue;
        b2Contact* c = t.contact;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b) continue;
        if (!anyListener(a, b)) continue;
        uint64_t key = pairKey(a, b);
        if (!begunPairs_.empty() && std::find(begunPairs_.begin(), begunPairs_.end(), key) != begunPairs_.end()) continue;
        // Only colliders of several pieces can meet in more than one contact.
        bool several = a->fixtures_.size() > 1 || b->fixtures_.size() > 1 || childCount(fa) > 1 || childCount(fb) > 1;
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
        sensorOrder_.clear();
        movingSensors_ = false;
        for (Collider* c : colliders_)
            for (b2Fixture* f : c->fixtures_)
                if (f->IsSensor() && f->GetBody()->GetType() != b2_dynamicBody) {
                    quietSensors_.push_back(f);
                    movingSensors_ = movingSensors_ || f->GetBody()->GetType() == b2_kinematicBody;
                }
        sensorsDirty_ = false;
        sensorBoxesStale_ = true;
    }
    // Their boxes when a solid kinematic collider needs them, kept in order of their left edges
    // (an order that seldom changes) with the widest one's width, so that each collider looks
    // only at the few that can reach it.
    bool boxesKnown = !sensorBoxesStale_ && !movingSensors_;
    auto knowBoxes = [&] {
        boxesKnown = true;
        sensorBoxesStale_ = false;
        size_t n = quietSensors_.size();
        sensorBoxes_.resize(n);
        widestSensor_ = 0;
        for (size_t i = 0; i < n; ++i) {
            b2Fixture* g = quietSensors_[i];
            b2AABB box = g->GetAABB(0);
            for (int32 child = 1; child < childCount(g); ++child) box.Combine(g->GetAABB(child));
            sensorBoxes_[i] = box;
            widestSensor_ = std::max(widestSensor_, double(box.upperBound.x) - double(box.lowerBound.x));
        }
        if (sensorOrder_.size() != n) {
            sensorOrder_.resize(n);
            for (size_t i = 0; i < n; ++i) sensorOrder_[i] = uint32_t(i);
        }
        auto left = [&](uint32_t i) { return sensorBoxes_[i].lowerBound.x; };
        for (size_t i = 1; i < n; ++i)  // insertion: almost always already in order
            for (size_t j = i; j > 0 && left(sensorOrder_[j]) < left(sensorOrder_[j - 1]); --j)
                std::swap(sensorOrder_[j], sensorOrder_[j - 1]);
        sensorLefts_.resize(n);
        for (size_t i = 0; i < n; ++i) sensorLefts_[i] = left(sensorOrder_[i]);
    };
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
    refreshLists();
    for (const MovingBody& k : kinematic_) {
        b2Body* body = k.b2;
        if (!body->IsEnabled() || !body->IsAwake()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!colliderOf(f)) continue;
            if (f->IsSensor()) {
                // A kinematic trigger notices anything that is not dynamic.
                q.found.clear();
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) world_->QueryAABB(&q, f->GetAABB(child));
                for (b2Fixture* g : q.found) consider(f, g);
            } else if (!quietSensors_.empty()) {
                // A solid kinematic collider is noticed only by triggers: few, so look at each.
                if (!boxesKnown) knowBoxes();
                b2AABB box = f->GetAABB(0);
                for (int32 child = 1; child < childCount(f); ++child) box.Combine(f->GetAABB(child));
                // Back from the last trigger whose left edge is not past this box's right edge,
                // until even the widest could not reach it; then in the triggers' own order.
                auto end = sensorOrder_.begin() + long(countAtMost(sensorLefts_, box.upperBound.x));
                sensorHits_.clear();
                for (auto it = end; it != sensorOrder_.begin();) {
                    const b2AABB& g = sensorBoxes_[*--it];
                    if (double(g.lowerBound.x) + widestSensor_ < double(box.lowerBound.x)) break;
                    if (b2TestOverlap(box, g)) sensorHits_.push_back(*it);
                }
                std::sort(sensorHits_.begin(), sensorHits_.end());
                for (uint32_t i : sensorHits_) consider(f, quietSensors_[i]);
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

void PhysicsWorld::movedByCode(const b2Body* body) {
    if (body->GetType() != b2_dynamicBody) sensorBoxesStale_ = true;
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
            if (!isPhysicsComponent(comp.get())) receivers_.push_back({comp.get(), comp->objectId()});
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
        Component* comp = receivers_[i].component;
        // Until a handler has run, every receiver is as it was just found.
        if (handled && Object::lookup(receivers_[i].id) != comp) continue;
        if (!comp->isActiveAndEnabled() || comp->node().destroyed()) continue;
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
    bool platformIsA = isOneWay(contact->GetFixtureA());
    if (!platformIsA && !isOneWay(contact->GetFixtureB())) return;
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

}  // namespace eng
