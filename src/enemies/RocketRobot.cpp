/*
 * Drives a robot left until a marker makes it release its rocket, and can put the rocket back for
 * another run. The flag move links the parts: enabling sets it, onFrame and the trigger obey it,
 * and Drop and ReSpawned clear it. assign has to run while the rocket sits in its carried pose,
 * because ReSpawned restores whatever was recorded.
 */
#include "enemies/RocketRobot.h"

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"

using namespace eng;

namespace {
constexpr float kDropSpin = 70;  // degrees per second of the falling rocket
}

void RocketRobot::assign() {
    if (Body* r = rocketRigidbody.get()) {
        startPosition = r->node().localPosition();
        startRotation = r->node().localRotation();
    }
}

void RocketRobot::onEnable() {
    m_Rigidbody = get<Body>();
    move = true;
}

void RocketRobot::onFrame() {
    if (!move) return;
    // Written every frame, so the height stays level and other pushes on the body do not last.
    if (Body* b = m_Rigidbody.get()) b->setVelocity({-moveSpeed, 0});
}

void RocketRobot::onTriggerEnter(const Contact& c) {
    if (move && c.other && c.other->name == "DropPoint") Drop();
}

void RocketRobot::Drop() {
    // Cleared before the rocket check, so the robot stops being driven even without a rocket, and
    // a second marker cannot drop again.
    move = false;
    Body* r = rocketRigidbody.get();
    if (!r) return;
    r->setBodyType(BodyType::Dynamic);
    r->setGravityScale(1);
    r->setVelocity({-RocketSpeed, 0});
    r->setAngularVelocity(kDropSpin);
}

void RocketRobot::StopandDisappear() {
    if (Body* b = m_Rigidbody.get()) b->setVelocity({0, 0});
    node().setActive(false);
}

void RocketRobot::ReSpawned() {
    // Enabling sets move again, so a robot enabled after this call flies at once, while one
    // already enabled stays put.
    move = false;
    if (Body* b = m_Rigidbody.get()) b->setVelocity({0, 0});
    Body* r = rocketRigidbody.get();
    if (!r) return;
    r->setBodyType(BodyType::Kinematic);
    r->setGravityScale(0);
    r->setVelocity({0, 0});
    r->setAngularVelocity(0);
    r->node().setLocalPosition(startPosition);
    r->node().setLocalRotation(startRotation);
    r->node().setActive(true);
}

namespace {
const eng::Registrar<RocketRobot> kRegister("RocketRobot", [](eng::TypeBuilder<RocketRobot>& t) {
    t.field("rocketRigidbody", &RocketRobot::rocketRigidbody);
    t.field("moveSpeed", &RocketRobot::moveSpeed);
    t.field("RocketSpeed", &RocketRobot::RocketSpeed);
    t.op("assign", &RocketRobot::assign);
    t.op("Drop", &RocketRobot::Drop);
    t.op("StopandDisappear", &RocketRobot::StopandDisappear);
    t.op("ReSpawned", &RocketRobot::ReSpawned);
});
}  // namespace
