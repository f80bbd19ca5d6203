// The physics world: rays and overlap queries.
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

// An "infinite" ray stops here (metres): far beyond any level.
constexpr float kMaxRayLength = 100000.0f;

// Callback for both ray queries. `accept` must be set before the cast, because calling an empty
// std::function throws. The value returned to Box2D steers the rest of the cast.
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
            // Leaves the ray at full length, so farther fixtures are reported too. Box2D reports
            // in no distance order, so raycastAll sorts afterwards.
            return 1.0f;
        }
        // Later reports can only lie on the clipped ray, so overwriting keeps the nearest: 0.7
        // followed by 0.4 leaves 0.4.
        hits.assign(1, h);
        return fraction;  // clip to the nearest so far
    }
};

}  // namespace

// ---- queries ------------------------------------------------------------------------------

bool PhysicsWorld::passesFilter(const b2Fixture* f, LayerMask mask, QueryTriggers triggers) const {
    // Fixtures without a collider fail here, so callers may use colliderOf(f) unchecked after a
    // pass. The layer tested is the collider's cached layer_, which syncFromObjects brings up to
    // date with the node's layer during a step.
    const Collider* c = colliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && triggers == QueryTriggers::Ignore) return false;
    return mask.has(c->layer_);
}


std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                 QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    Vec2 dir = direction.normalized();
    // Written as a negated >= so that a NaN distance is rejected along with negative ones. Zero
    // passes and still finds shapes around the origin.
    if (dir.lengthSquared() == 0 || !(distance >= 0)) return out;
    float length = std::isfinite(distance) ? distance : kMaxRayLength;
    auto accept = [&](const b2Fixture* f) { return passesFilter(f, mask, triggers); };

    // Starting inside a shape counts as a hit at the origin.
    AabbCollector inside;
    // Box2D's ray cast does not report a solid shape that the ray starts inside, so those are
    // looked up apart. The tiny box only gathers candidates; TestPoint decides.
    b2AABB box{{origin.x - 1e-4f, origin.y - 1e-4f}, {origin.x + 1e-4f, origin.y + 1e-4f}};
    world_->QueryAABB(&inside, box);
    for (b2Fixture* f : inside.found) {
        if (!accept(f) || !f->TestPoint(toB2(origin))) continue;
        RaycastHit h;
        h.collider = colliderOf(f);
        h.point = origin;
        // No surface was crossed, so the normal simply faces back along the ray.
        h.normal = -dir;
        out.push_back(h);
    }
    if (length > 0) {
        RayCollector rays;
        rays.accept = accept;
        rays.all = true;
        world_->RayCast(&rays, toB2(origin), toB2(origin + dir * length));
        for (auto& h : rays.hits) {
            // dir has unit length, so a fraction of 0.25 on a ray of length 8 is a distance of 2.
            h.distance = h.fraction * length;
            out.push_back(h);
        }
    }
    for (auto& h : out) h.fraction = length > 0 ? h.distance / length : 0;
    // Stable, so at equal distance the hits around the origin, appended first, stay ahead of ray
    // hits.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    // One hit per collider: its nearest piece.
    std::vector<RaycastHit> unique;
    // The list is sorted by now, so the first hit seen for a collider is its nearest: pieces hit
    // at 2 and 5 leave only the 2.
    for (auto& h : out)
        if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

// Returns a default RaycastHit when nothing is hit. A shape containing the origin wins outright,
// and then no ray is cast.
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
        // All these candidates contain the origin, so distance cannot rank them. The lowest
        // serial_ wins, which keeps the answer independent of broad-phase order.
        if (!best || c->serial_ < best->serial_) best = c;
    }
    if (best) {
        RaycastHit h;
        h.collider = const_cast<Collider*>(best);
        h.point = origin;
        h.normal = -dir;
        return h;
    }
    // A zero-length ray gives Box2D no direction to cast along.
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
    // A radius of zero is accepted and tested as a very small circle.
    circle.m_radius = std::max(radius, 1e-6f);
    b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    AabbCollector q;
    world_->QueryAABB(&q, box);
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : q.found) {
        if (!passesFilter(f, mask, triggers)) continue;
        Collider* c = colliderOf(f);
        // A collider may own several fixtures; once one piece has matched, the others need no
        // test.
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        // A chain shape has one child per edge, so each is tested by itself. The cheap box check
        // comes first, since the broad phase works with enlarged boxes. The circle is already in
        // world coordinates, hence the identity transform beside the fixture's own.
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
    // Broad-phase order depends on the tree's state; sorting by serial_ makes the result
    // repeatable.
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    return out;
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers) const {
    // The front entry is the match with the lowest serial_, not the one nearest to the center.
    auto all = overlapCircleAll(center, radius, mask, triggers);
    return all.empty() ? nullptr : all.front();
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers) const {
    AabbCollector q;
    b2AABB box{{point.x - 1e-4f, point.y - 1e-4f}, {point.x + 1e-4f, point.y + 1e-4f}};
    world_->QueryAABB(&q, box);
    Collider* best = nullptr;
    for (b2Fixture* f : q.found) {
        // TestPoint is false for Box2D edge and chain shapes, which have no interior, so such
        // fixtures never match a point.
        if (!passesFilter(f, mask, triggers) || !f->TestPoint(toB2(point))) continue;
        Collider* c = colliderOf(f);
        if (!best || c->serial_ < best->serial_) best = c;
    }
    return best;
}

}  // namespace eng
