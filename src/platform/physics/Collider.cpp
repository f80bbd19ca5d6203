/*
 * Keeps the settings that all collider shapes share and carries changes over to the physics world.
 * Enabling attaches the collider to the world; disabling or destroying detaches it. Setters store
 * the value first and then update the fixtures, so a change made while there are none is simply
 * kept. Shape changes go through shapeChanged(), while material changes edit the fixtures in
 * place. The state queries read the fixtures and the touch list and change nothing.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/Body.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsGlue.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Registry.h"

namespace eng {

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("offset", &Collider::offset_).range(-kMaxColliderExtent, kMaxColliderExtent);
    t.field("isTrigger", &Collider::isTrigger_);
    t.field("oneWay", &Collider::oneWay_);
    t.field("density", &Collider::density_).range(0, kMaxDensity);
    t.field("friction", &Collider::friction_).range(0, kMaxFriction);
    t.field("bounciness", &Collider::bounciness_).range(0, kMaxBounciness);
}

// The world is handed a raw pointer to this collider, so one destroyed while still attached has to
// be taken out first.
Collider::~Collider() {
    if (world_ && attached_) world_->detachCollider(this);
}

void Collider::onEnable() {
    world_ = engine().service<PhysicsWorld>();
    if (!world_) {
        log::error("physics: '" + node().path() + "' has a collider but the engine has no physics world");
        return;
    }
    world_->attachCollider(this);
}

void Collider::onDisable() {
    if (world_) world_->detachCollider(this);
}

void Collider::onDestroy() {
    if (world_) world_->detachCollider(this);
}

void Collider::shapeChanged() {
    // While detached there is nothing to rebuild; localShape() reads the stored members whenever
    // it is next called.
    if (world_ && attached_) world_->rebuildCollider(this);
}

void Collider::setOffset(Vec2 o) {
    if (o == offset_) return;
    offset_ = o;
    shapeChanged();
}

void Collider::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    // Set before the early return, so a detached collider keeps the choice, and before
    // buildFixtures, so the new fixtures can follow it.
    isTrigger_ = on;
    if (!world_ || !attached_) return;
    // A new kind of collider: its touches end and begin again as that kind.
    world_->destroyFixtures(this);
    world_->buildFixtures(this);
    // Triggers weigh nothing, so switching the flag can change an automatic mass.
    if (owner_) owner_->applyMass();
}

void Collider::setOneWay(bool on) {
    oneWay_ = on;
    // The flag travels in the fixture's user data together with the collider, so the fixtures need
    // not be rebuilt.
    for (b2Fixture* f : fixtures_) f->GetUserData().pointer = physics_glue::fixtureData(this, on);
}

void Collider::setDensity(float d) {
    density_ = d;
    // A trigger weighs nothing: its density is stored but does not reach the fixtures or the
    // body's mass.
    if (isTrigger_) return;
    for (b2Fixture* f : fixtures_) f->SetDensity(d);
    // Box2D does not recompute a body's mass when a fixture's density changes, so the body has to
    // do it here.
    if (owner_) owner_->applyMass();
}

void Collider::setFriction(float f) {
    friction_ = f;
    for (b2Fixture* x : fixtures_) x->SetFriction(f);
}

void Collider::setBounciness(float b) {
    bounciness_ = b;
    for (b2Fixture* x : fixtures_) x->SetRestitution(b);
}

bool Collider::inWorld() const {
    if (!attached_ || fixtures_.empty()) return false;
    // Having fixtures is not enough: a body that is not simulated keeps them but is disabled.
    return fixtures_.front()->GetBody()->IsEnabled();
}

// Built from the shapes under the body's current transform. A circle of radius 0.5 at (3, 1) gives
// lo (2.5, 0.5) and hi (3.5, 1.5), so centre (3, 1) and size (1, 1).
Bounds Collider::bounds() const {
    if (fixtures_.empty()) return {};
    b2Vec2 lo(0, 0), hi(0, 0);
    bool any = false;
    auto add = [&](b2Vec2 p, float r) {
        // The first point replaces the starting zeros; otherwise a box from (5, 5) to (6, 6) would
        // stretch down to the origin.
        if (!any) {
            lo = {p.x - r, p.y - r};
            hi = {p.x + r, p.y + r};
            any = true;
            return;
        }
        lo = b2Min(lo, {p.x - r, p.y - r});
        hi = b2Max(hi, {p.x + r, p.y + r});
    };
    for (const b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(s);
                add(b2Mul(xf, c->m_p), c->m_radius);
                break;
            }
            case b2Shape::e_polygon: {
                // The corners themselves, without the solver's thin skin.
                auto* p = static_cast<const b2PolygonShape*>(s);
                for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]), 0);
                break;
            }
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(s);
                add(b2Mul(xf, e->m_vertex1), 0);
                add(b2Mul(xf, e->m_vertex2), 0);
                break;
            }
            case b2Shape::e_chain: {
                auto* c = static_cast<const b2ChainShape*>(s);
                // Segments are straight, so their end points alone reach the extremes.
                for (int i = 0; i < c->m_count; ++i) add(b2Mul(xf, c->m_vertices[i]), 0);
                break;
            }
            default: break;
        }
    }
    Bounds b;
    b.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, node().position().z};
    b.size = {hi.x - lo.x, hi.y - lo.y, 0};
    return b;
}

std::vector<Collider*> Collider::touching() const {
    std::vector<Collider*> out;
    out.reserve(touching_.size());
    // A touch may name a collider that has since been destroyed. The id must still look up to the
    // same pointer before it is handed out.
    for (const Touch& t : touching_)
        if (Object::lookup(t.id) == t.other) out.push_back(t.other);
    return out;
}

bool Collider::isTouching(const Collider* other) const {
    for (const Touch& t : touching_)
        if (t.other == other && Object::lookup(t.id) == t.other) return true;
    return false;
}

bool Collider::isTouchingLayers(LayerMask mask) const {
    // The lookup must come first, because the layer test dereferences the pointer.
    for (const Touch& t : touching_)
        if (Object::lookup(t.id) == t.other && mask.has(t.other->node().layer())) return true;
    return false;
}

bool Collider::overlapPoint(Vec2 p) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

}  // namespace eng
