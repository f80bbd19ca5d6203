/*
 * Moves an icicle through hanging, falling and shattering, and reuses the same node each time
 * instead of destroying it. Shattering deactivates the node, and onDisable then puts it back on
 * its hook with its flags cleared; onEnable re-arms the group above it. onStart has to record the
 * hook before either handler may move the node, which onceE guards.
 */
#include "enemies/IcicleScript.h"

#include "platform/core/Engine.h"
#include "enemies/IcicleController.h"
#include "level/FacingHurtPlayer.h"
#include "level/HurtPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Icicles share one layer, so switching off that layer's collision with itself lets neighbours
// fall past each other.
void keepIciclesApart() {
    if (auto* world = eng::Engine::current().service<eng::PhysicsWorld>())
        world->setLayerCollision(IcicleScript::kIcicleLayer, IcicleScript::kIcicleLayer, false);
}
}  // namespace

void IcicleScript::hang() {
    if (!rigidbody) return;
    rigidbody->setGravityScale(0);
    // A fallen icicle must not drift down from its hook with the speed it fell at.
    rigidbody->setVelocity({0, 0});
}

void IcicleScript::onStart() {
    rigidbody = get<eng::Body>();
    hang();
    keepIciclesApart();
    startPosition = node().localPosition();
    onceE = true;
}

// Until onStart has run there is no recorded hook, and moving the node would throw away its placed
// position. Clearing the group's flag lets the hero's next entry set the shake off again.
void IcicleScript::onEnable() {
    if (!onceE) return;
    if (auto* group = node().getInParent<IcicleController>()) group->once = false;
    rigidbody = get<eng::Body>();
    hang();
    keepIciclesApart();
    node().setLocalPosition(startPosition);
}

// The HurtPlayer flags must be cleared here, or alreadyShattered would stay true and the next fall
// would ignore the ground.
void IcicleScript::onDisable() {
    stopShaking();
    hang();
    if (auto* hurt = get<HurtPlayer>()) {
        hurt->once = false;
        hurt->onceTrig = false;
    }
    if (onceE) node().setLocalPosition(startPosition);
}

void IcicleScript::Fall() {
    if (rigidbody) rigidbody->setGravityScale(kFallGravity);
}

void IcicleScript::stopShaking() {
    if (auto* anim = get<eng::Animator>()) anim->setEnabled(false);
}

bool IcicleScript::alreadyShattered() const {
    auto* hurt = get<HurtPlayer>();
    return hurt && (hurt->once || hurt->onceTrig);
}

void IcicleScript::splatter(eng::Vec3 where) {
    if (!iceSplatter) return;
    // The effect lies on its back, as the splash fans up from the surface.
    if (eng::Node* fx = engine().spawn(iceSplatter, where, eng::Quat::euler({-90, 0, 0})))
        engine().destroy(fx, kSplatterSeconds);
}

// The enemy may carry either kind of hurt component, so both are tried. The splash has to be
// placed before the node is deactivated, because onDisable moves it back to the hook.
void IcicleScript::hitEnemy(eng::Node& enemy) {
    if (auto* hurt = enemy.get<HurtPlayer>()) hurt->DestroyEnemy();
    if (auto* facing = enemy.get<FacingHurtPlayer>()) facing->DestroyEnemy();
    stopShaking();
    splatter(node().position());
    node().setActive(false);
}

void IcicleScript::onContactBegin(const eng::Contact& c) {
    if (!c.other) return;
    // One fall can touch several ground pieces; the active test stops a later contact from
    // shattering the icicle again.
    if (c.other->layer() == kGroundLayer && isActiveAndEnabled() && !alreadyShattered()) {
        if (debug) eng::log::info("des here ice col");
        stopShaking();
        if (rigidbody) rigidbody->setGravityScale(0);
        eng::Vec3 where = node().position();
        // The splash goes to the first contact point if there is one, otherwise to the icicle's
        // own position. Contact points are flat, so depth comes from the icicle.
        if (c.pointCount > 0) where = {c.points[0].point.x, c.points[0].point.y, where.z};
        splatter(where);
        node().setActive(false);
    }
    if (c.other->compareTag("Enemy")) hitEnemy(*c.other);
}

void IcicleScript::onTriggerEnter(const eng::Contact& c) {
    if (!c.other || !c.other->compareTag("Enemy")) return;
    if (debug) eng::log::info("des here ice trig");
    hitEnemy(*c.other);
}

namespace {
const eng::Registrar<IcicleScript> kRegister("IcicleScript", [](eng::TypeBuilder<IcicleScript>& t) {
    t.field("iceSplatter", &IcicleScript::iceSplatter);
    t.field("debug", &IcicleScript::debug);
    t.op("Fall", &IcicleScript::Fall);
});
}  // namespace
