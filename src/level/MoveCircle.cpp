/*
 * Each frame it places the object on the circle for the current angle, then advances the angle for
 * the next frame; if the placing fails, the angle stands still.
 */
#include "level/MoveCircle.h"

#include "platform/core/Engine.h"
#include "level/Orbit.h"

#include <cmath>

void MoveCircle::onFrame() {
    if (!placeOnCircle(node(), rotationCenter, rotationRadius, angle, posX, posY, reported_, "MoveCircle")) return;
    angle += engine().time().deltaTime() * angularSpeed;
    // A full turn is about 6.283, so 6.30 becomes exactly 0.
    if (angle >= 2 * eng::kPi) angle = 0;
}

namespace {
const eng::Registrar<MoveCircle> kRegister("MoveCircle", [](eng::TypeBuilder<MoveCircle>& t) {
    t.field("rotationCenter", &MoveCircle::rotationCenter);
    t.field("rotationRadius", &MoveCircle::rotationRadius);
    t.field("angularSpeed", &MoveCircle::angularSpeed);
    t.field("posX", &MoveCircle::posX);
    t.field("posY", &MoveCircle::posY);
    t.field("angle", &MoveCircle::angle);
});
}  // namespace
