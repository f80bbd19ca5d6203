/*
 * Holds an object's physics settings and mirrors them into a Box2D body while it has one. Enabling
 * asks the PhysicsWorld to add the body; disabling or destroying asks it to remove it. Setters
 * keep their value in a field and also pass it on when body_ is set, so settings made without a
 * body are not lost. Mass data and the position lock depend on type and constraints, so changing
 * either one reruns applyMass and then rebuildLocks. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/Body.h"

#include <algorithm>
#include <cctype>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Registry.h"

namespace eng {

namespace {

// What content may give a body; the physics library takes no negative drag, and past these
// a level is broken anyway. Speeds in units per second, turn rates in degrees per second,
// drag per second, mass in kilograms.
constexpr double kMaxSpeed = 1e5;
constexpr double kMaxTurnRate = 1e7;
constexpr double kMaxGravityScale = 1e4;
constexpr double kMaxDrag = 1e6;
constexpr double kMaxMass = 1e9;

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The name is lowered before the comparison, so entries in this table must be all lower case to
// match. On an unknown name out is left untouched.
bool constraintFromName(const std::string& name, BodyConstraints& out) {
    static const std::pair<const char*, BodyConstraints> names[] = {
        {"none", BodyConstraints::None},
        {"freezepositionx", BodyConstraints::FreezePositionX},
        {"freezepositiony", BodyConstraints::FreezePositionY},
        {"freezex", BodyConstraints::FreezePositionX},
        {"freezey", BodyConstraints::FreezePositionY},
        {"freezeposition", BodyConstraints::FreezePosition},
        {"freezerotation", BodyConstraints::FreezeRotation},
        {"freezeall", BodyConstraints::FreezeAll},
    };
    std::string l = lower(name);
    for (auto& [n, c] : names)
        if (l == n) {
            out = c;
            return true;
        }
    return false;
}

}  // namespace

bool enumFromName(const std::string& name, BodyType& out) {
    std::string l = lower(name);
    if (l == "dynamic") out = BodyType::Dynamic;
    else if (l == "kinematic") out = BodyType::Kinematic;
    else if (l == "static") out = BodyType::Static;
    else return false;
    return true;
}

std::string FieldIO<BodyType>::typeName() { return "body type"; }

void FieldIO<BodyType>::read(const nlohmann::json& j, BodyType& v, ContentReader& r) {
    if (!j.is_string() || !enumFromName(j.get<std::string>(), v))
        r.fail("expected \"dynamic\", \"kinematic\" or \"static\", got " + excerpt(j));
}

std::string FieldIO<BodyConstraints>::typeName() { return "constraints"; }

// Accepts one name or a list. List entries are combined as flags, so ["freezePositionX",
// "freezeRotation"] sets both, and an empty list means None.
void FieldIO<BodyConstraints>::read(const nlohmann::json& j, BodyConstraints& v, ContentReader& r) {
    auto one = [&](const nlohmann::json& e) {
        BodyConstraints c;
        if (!e.is_string() || !constraintFromName(e.get<std::string>(), c))
            r.fail("expected freezePositionX, freezePositionY, freezePosition, freezeRotation, freezeAll or none, got " + excerpt(e));
        return c;
    };
    if (j.is_array()) {
        BodyConstraints all = BodyConstraints::None;
        for (const auto& e : j) all = all | one(e);
        v = all;
    } else {
        v = one(j);
    }
}

void Body::describe(TypeBuilder<Body>& t) {
    t.field("bodyType", &Body::type_);
    t.field("velocity", &Body::velocity_).range(-kMaxSpeed, kMaxSpeed);
    t.field("angularVelocity", &Body::angularVelocity_).range(-kMaxTurnRate, kMaxTurnRate);
    t.field("gravityScale", &Body::gravityScale_).range(-kMaxGravityScale, kMaxGravityScale);
    t.field("constraints", &Body::constraints_);
    t.field("drag", &Body::drag_).range(0, kMaxDrag);
    t.field("angularDrag", &Body::angularDrag_).range(0, kMaxDrag);
    // A mass of 0 passes this range; onEnable then reports it and uses 1.
    t.field("mass", &Body::mass_).range(0, kMaxMass);
    t.field("useAutoMass", &Body::useAutoMass_);
    t.field("simulated", &Body::simulated_);
    t.field("continuous", &Body::continuous_);
    t.field("canSleep", &Body::canSleep_);
}

Body::~Body() {
    // Only reached with a live body when its object is freed without the engine's teardown;
    // its colliders go with it then.
    if (world_ && body_) world_->removeBody(this, false);
}

void Body::onEnable() {
    world_ = engine().service<PhysicsWorld>();
    if (!world_) {
        log::error("physics: '" + node().path() + "' has a Body but the engine has no physics world");
        return;
    }
    // Written as a negated test so that NaN is caught along with zero and negative values.
    if (!(mass_ > 0)) {
        log::error("physics: '" + node().path() + "' Body.mass must be above 0; using 1");
        mass_ = 1;
    }
    world_->addBody(this);
}

void Body::onDisable() {
    if (world_ && body_) world_->removeBody(this);
}

void Body::onDestroy() {
    if (world_ && body_) world_->removeBody(this);
}

// Copies the live speeds back into the fields, which are what velocity() and angularVelocity()
// return once there is no body.
void Body::captureState() {
    if (!body_) return;
    velocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
}

void Body::applyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // Starts again from the mass the colliders give, so repeated calls do not scale an already
    // scaled result.
    body_->ResetMassData();
    if (useAutoMass_) return;
    // Keep the colliders' centre and spread, scaled to the set mass.
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D gives inertia about the body's origin, so the share due to the centre's offset is
    // taken off before scaling and added back for the new mass. With mass 2, inertia 10 and the
    // centre 1 away, 8 remains; a set mass of 6 makes k 3 and the new inertia 8 * 3 + 6 = 30.
    float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
    float k = md.mass > 0 ? mass_ / md.mass : 1.0f;
    md.mass = mass_;
    md.I = centreInertia * k + mass_ * b2Dot(md.center, md.center);
    body_->SetMassData(&md);
}

// The pointer is dropped even when there is no Box2D world left to destroy the joint in.
void Body::clearLocks() {
    if (lock_ && world_ && world_->world_) world_->world_->DestroyJoint(lock_);
    lock_ = nullptr;
}

// Box2D can fix a body's rotation but not its position along one axis, so a joint to the world's
// anchor body does that. It pins the centre of mass where it is at this moment, so calling this
// again after the body has moved locks it at the new place.
void Body::rebuildLocks() {
    clearLocks();
    // Comes after clearLocks, so a body that stops being dynamic also loses its old joint.
    if (!body_ || type_ != BodyType::Dynamic) return;
    bool fx = any(constraints_ & BodyConstraints::FreezePositionX);
    bool fy = any(constraints_ & BodyConstraints::FreezePositionY);
    if (!fx && !fy) return;
    b2Vec2 centre = body_->GetWorldCenter();
    lockPosition_ = {centre.x, centre.y};
    if (fx && fy) {
        // A revolute joint holds the point on both axes yet lets the body turn; rotation is frozen
        // separately, through SetFixedRotation.
        b2RevoluteJointDef jd;
        jd.Initialize(world_->anchor_, body_, centre);
        lock_ = world_->world_->CreateJoint(&jd);
    } else {
        // A wheel joint without a spring: free along one axis, free to turn.
        b2WheelJointDef jd;
        // The axis given is the one left free: freezing x passes (0, 1). It is fixed to the
        // anchor, the joint's first body, so it does not turn with this one.
        jd.Initialize(world_->anchor_, body_, centre, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
        jd.stiffness = 0;
        jd.damping = 0;
        lock_ = world_->world_->CreateJoint(&jd);
    }
}

void Body::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    world_->sensorsDirty_ = true;  // its triggers may now need the extra pairing
    world_->listsDirty_ = true;
    // Box2D zeroes the speeds of a body made static, and the field follows.
    if (type == BodyType::Static) velocity_ = {};
    // SetType recomputes mass from the colliders, so a set mass has to be applied again.
    applyMass();
    rebuildLocks();
    body_->SetAwake(true);
}

Vec2 Body::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_ && type_ != BodyType::Static) body_->SetLinearVelocity({v.x, v.y});
}

float Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Body::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // A static body cannot turn, so only the field takes the value.
    if (body_ && type_ != BodyType::Static) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Body::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);  // a sleeping body would not notice its new weight
}

void Body::setConstraints(BodyConstraints c) {
    constraints_ = c;
    if (!body_) return;
    body_->SetFixedRotation(any(c & BodyConstraints::FreezeRotation));
    // SetFixedRotation also resets the mass data, which would otherwise discard a set mass.
    applyMass();
    rebuildLocks();
    body_->SetAwake(true);
}

void Body::setDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Body::setAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

// Without a live dynamic body an automatic mass has not been worked out, so the answer is 0.
float Body::mass() const {
    if (body_ && type_ == BodyType::Dynamic) return body_->GetMass();
    return useAutoMass_ ? 0.0f : mass_;
}

void Body::setMass(float kg) {
    // A rejected value, NaN included, leaves the previous mass in force.
    if (!(kg > 0)) {
        log::error("physics: '" + node().path() + "' Body.mass must be above 0");
        return;
    }
    mass_ = kg;
    applyMass();
}

void Body::setUseAutoMass(bool on) {
    useAutoMass_ = on;
    applyMass();
}

void Body::setSimulated(bool on) {
    simulated_ = on;
    if (!body_ || body_->IsEnabled() == on) return;
    // What rested on it must notice that it is gone.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    body_->SetEnabled(on);
}

void Body::setCanSleep(bool on) {
    canSleep_ = on;
    if (body_) body_->SetSleepingAllowed(on);
}

void Body::setContinuous(bool on) {
    continuous_ = on;
    // A Box2D bullet is also swept against other moving bodies, so fast ones do not pass through
    // each other between steps.
    if (body_) body_->SetBullet(on);
}

// A Force acts over the next step, while an impulse changes the speed at once: an impulse of 10 on
// a 2 kg body adds 5 units per second. Both wake a sleeping body.
void Body::addForce(Vec2 force, ForceMode mode) {
    if (!body_ || type_ != BodyType::Dynamic) return;
    if (mode == ForceMode::Force) body_->ApplyForceToCenter({force.x, force.y}, true);
    else body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

// A line of force that misses the centre of mass also turns the body, unlike addForce.
void Body::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_ || type_ != BodyType::Dynamic) return;
    if (mode == ForceMode::Force) body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    else body_->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Body::addTorque(float torque, ForceMode mode) {
    if (!body_ || type_ != BodyType::Dynamic) return;
    if (mode == ForceMode::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

// With a body, the simulation's own position is returned rather than the node's.
Vec2 Body::position() const {
    if (!body_) return node().position().xy();
    return {body_->GetPosition().x, body_->GetPosition().y};
}

float Body::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : node().rotation().angleZ(); }

Vec2 Body::worldCenterOfMass() const {
    if (!body_) return position();
    return {body_->GetWorldCenter().x, body_->GetWorldCenter().y};
}

bool Body::isAwake() const { return body_ && body_->IsAwake(); }

void Body::wakeUp() {
    if (body_) body_->SetAwake(true);
}

// A body with simulated off still exists but is disabled, so it does not count as in the world.
bool Body::inWorld() const { return body_ && body_->IsEnabled(); }

}  // namespace eng
