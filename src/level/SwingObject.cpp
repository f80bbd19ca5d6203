/*
 * Keeps a hinged body swinging by resetting its angular velocity whenever it moves outward too
 * slowly near the middle. onCreate gives the first push; onFrame then either kicks the body or, in
 * frames without a kick, checks for the creak.
 */
#include "level/SwingObject.h"

#include "platform/core/Engine.h"

#include <cmath>

namespace {
constexpr float kLowestPointDegrees = 15;  // within this of hanging straight down it creaks
}

void SwingObject::onCreate() {
    body2d = get<eng::Body>();
    if (!asource) asource = get<eng::SoundSource>();
    if (!body2d) {
        eng::log::error(node().path() + ": SwingObject needs a Body on its object");
        return;
    }
    body2d->setAngularVelocity(velocityThreshold);
}

void SwingObject::onFrame() {
    if (!body2d) return;
    float q = node().rotation().z;
    float w = body2d->angularVelocity();
    // Position and velocity of the same sign mean moving outward. A rightPushRange of 0.2 covers
    // about 23 degrees, since 2·asin(0.2) ≈ 23°.
    if (q > 0 && q < rightPushRange && w > 0 && w < velocityThreshold) {
        body2d->setAngularVelocity(velocityThreshold);
    } else if (q < 0 && q > leftPushRange && w < 0 && w > -velocityThreshold) {
        body2d->setAngularVelocity(-velocityThreshold);
    } else if (asource) {
        float e = node().eulerAngles().z;  // 0..360
        // The angle wraps, so 350 degrees is 10 from the bottom and counts. The isPlaying test
        // keeps the creak from restarting every frame.
        if ((std::fabs(e) < kLowestPointDegrees || std::fabs(e) > 360 - kLowestPointDegrees) && !asource->isPlaying())
            asource->play();
    }
}

namespace {
const eng::Registrar<SwingObject> kRegister("SwingObject", [](eng::TypeBuilder<SwingObject>& t) {
    t.field("body2d", &SwingObject::body2d);
    t.field("leftPushRange", &SwingObject::leftPushRange);
    t.field("rightPushRange", &SwingObject::rightPushRange);
    t.field("velocityThreshold", &SwingObject::velocityThreshold);
    t.field("asource", &SwingObject::asource);
});
}  // namespace
