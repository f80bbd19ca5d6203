// The physics world: a collider's outline turned into Box2D fixtures on its body.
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

// Convex pieces smaller than this (square metres) are dropped as slivers.
constexpr float kMinPieceArea = 1e-5f;

// Chain points closer than this merge (the solver needs distinct neighbours).
constexpr float kChainWeld = 0.01f;

// A 2D affine map from a collider's local space into its body's frame.
struct LocalToBody {
    // Where the collider's local origin lands in the body's frame, and the images of its unit x
    // and y axes measured from there. Scale and mirroring live in the lengths and directions of
    // the axes.
    Vec2 origin, ex, ey;
    b2Vec2 operator()(Vec2 p) const { return toB2(origin + ex * p.x + ey * p.y); }
    // A circle stays a circle under uneven scale, so the longer axis wins: a scale of (2, 3)
    // triples the radius.
    float radiusScale() const { return std::max(ex.length(), ey.length()); }
};

// Sends three local points to world space, then undoes the frame node's position and rotation but
// not its scale, since a Box2D body has none; the scale ends up in the corners. With the frame at
// (5, 0) turned 90 degrees, a collider origin at (5, 3) becomes (0, 3), then (3, 0).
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

// The solver's shapes for one collider outline, in its body's frame.
struct ShapeSet {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;
    std::vector<b2Vec2> loop;  // a closed chain, counter-clockwise
    // The number of fixtures buildFixtures makes from this set; a loop is one fixture however many
    // points it has.
    int count() const { return int(polygons.size() + circles.size() + edges.size() + (loop.empty() ? 0 : 1)); }
};

// On false nothing has been added to the set, and the cases that reject an outline put the reason
// in why, worded to follow the collider's name in the log.
bool makeShapes(const ColliderShape& shape, const LocalToBody& map, ShapeSet& out, std::string& why) {
    using K = ColliderShape::Kind;
    std::vector<Vec2> pts;
    pts.reserve(shape.points.size());
    // Mapped before any welding or area test, so those limits apply to the scaled size the solver
    // will see, not to the authored points.
    for (Vec2 p : shape.points) pts.push_back(fromB2(map(p)));
    switch (shape.kind) {
        case K::None: why = "has no shape"; return false;
        case K::Circle: {
            float r = shape.radius * map.radiusScale();
            // Written as a negated comparison so that NaN fails too; infinity passes it and is
            // caught by isfinite.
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
            // A Box2D polygon must be convex and has a fixed vertex limit, so one outline can
            // become several fixtures. That is why recordTouch counts the pieces that meet.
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
            // An open path has one edge fewer than points: 4 points give 3 edges, each solid from
            // both sides.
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

}  // namespace

// The collider is registered before its shape or pose is judged, so one that is refused still
// counts as attached and detachCollider has to undo it. The owner or the static body must be set
// before buildFixtures, which picks its target from them.
void PhysicsWorld::attachCollider(Collider* c) {
    if (c->attached_) return;
    Node& n = c->node();
    c->world_ = this;
    c->attached_ = true;
    watch(n);
    c->layer_ = n.layer();
    c->serial_ = ++order_;
    // Remembers the slot so that detachCollider can remove the collider without searching the
    // list.
    c->worldIndex_ = int(colliders_.size());
    colliders_.push_back(c);
    listsDirty_ = true;
    Body* owner = ownerFor(c);
    c->owner_ = owner;
    if (!owner) {
        Vec3 p = n.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = n.rotation().angleZ() * kDeg2Rad;
        if (!takesPose(def.position, def.angle)) {
            if (!c->reported_)
                log::error("physics: '" + n.path() + "' " + c->type().name() +
                           ": its position or rotation is out of what the physics takes; it takes no part in the world");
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
    // Comes after the fixtures because Box2D recomputes the body's mass itself when a fixture with
    // density is created.
    if (owner) owner->applyMass();
}

void PhysicsWorld::detachCollider(Collider* c) {
    if (!c->attached_) return;
    // Goes first, while owner_ is still set: the end events queued for sensor pairs read it to
    // record the body's id.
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
        // The other collider may be gone already, so its pointer is only compared with what the id
        // finds before it is followed.
        if (Object::lookup(t.id) != t.other) continue;
        auto& o = t.other->touching_;
        o.erase(std::remove_if(o.begin(), o.end(), [&](const Collider::Touch& x) { return x.other == c; }), o.end());
    }
    c->touching_.clear();
    int i = c->worldIndex_;
    // The last collider fills the gap: removing slot 1 of 5 moves slot 4 into it. If this collider
    // is itself the last, the next line writes its own index, so the reset to -1 must come later.
    colliders_[size_t(i)] = colliders_.back();
    colliders_[size_t(i)]->worldIndex_ = i;
    colliders_.pop_back();
    listsDirty_ = true;
    c->worldIndex_ = -1;
    c->attached_ = false;
}

// Does nothing without a body, as after a refused pose. A bad outline is logged once per collider,
// until reported_ is cleared, and leaves it without fixtures.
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
    def.userData.pointer = fixtureData(c, c->oneWay_);
    auto add = [&](const b2Shape& s) {
        def.shape = &s;
        // CreateFixture clones the shape, so the local set and chain may go out of scope. Fixtures
        // are kept in the set's order, which reshapeInPlace relies on to pair them up again.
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

// Sensor pairs hold raw fixture pointers, and ending them reads the fixtures' colliders and sensor
// flags, so they are dropped before the fixtures are destroyed.
void PhysicsWorld::destroyFixtures(Collider* c) {
    wakeAround(c->fixtures_);
    // The pieces are all built with the same sensor flag, so the first answers for the rest. The
    // mark makes updateSensorPairs rebuild its list before using pointers to destroyed fixtures.
    if (!c->fixtures_.empty() && c->fixtures_.front()->IsSensor()) sensorsDirty_ = true;
    if (!sensorPairs_.empty())
        for (b2Fixture* f : c->fixtures_) dropSensorPairs(f);
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
}

// Returns false with nothing changed when the new outline does not match the old fixtures, so
// rebuildCollider can fall back to a full rebuild. Only shapes are replaced; friction, density and
// the sensor flag stay as built.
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
    // A first pass only checks. Totals are already equal, so if no kind runs short, each kind
    // matches exactly; writing before this is known could leave a collider half reshaped.
    size_t pi = 0, ci = 0, ei = 0;
    for (b2Fixture* f : c->fixtures_) {
        b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_polygon: if (pi >= set.polygons.size()) return false; ++pi; break;
            case b2Shape::e_circle: if (ci >= set.circles.size()) return false; ++ci; break;
            case b2Shape::e_edge: if (ei >= set.edges.size()) return false; ++ei; break;
            case b2Shape::e_chain:
                // CreateLoop repeats the first point at the end, so a loop of 4 corners is stored
                // as 5 vertices.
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
                // Unlike the other shapes, a chain owns a heap array of vertices, which has to be
                // released before CreateLoop allocates a new one.
                chain->Clear();
                chain->CreateLoop(set.loop.data(), int32(set.loop.size()));
                break;
            }
            default: break;
        }
    }
    // Refresh the broad-phase boxes for the new corners.
    target->SetTransform(target->GetPosition(), target->GetAngle());
    // The transform is unchanged but the boxes are not, so sensor boxes cached by
    // updateSensorPairs must be measured again.
    movedByCode(target);
    wakeNeighbours(target);
    return true;
}

// A collider without fixtures, perhaps because its last outline was refused, cannot be reshaped
// and takes the full build, so a corrected outline brings it back.
void PhysicsWorld::rebuildCollider(Collider* c) {
    if (!c->attached_) return;
    if (!reshapeInPlace(c)) {
        destroyFixtures(c);
        buildFixtures(c);
    }
    // Needed after a reshape too: writing into a fixture's shape does not make Box2D update the
    // body's mass.
    if (c->owner_) c->owner_->applyMass();
}

}  // namespace eng
