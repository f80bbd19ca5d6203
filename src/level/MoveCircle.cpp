#include "level/MoveCircle.h"

#include <cmath>

void MoveCircle::onFrame() {
    if (!rotationCenter) {
        if (!reported_) eng::log::error(node().path() + ": MoveCircle needs a rotationCenter");
        reported_ = true;
        return;
    }
    eng::Vec3 c = rotationCenter->position();
    posX = c.x + std::cos(angle) * rotationRadius;
    posY = c.y + std::sin(angle) * rotationRadius;
    node().setPosition({posX, posY, 0});
    angle += engine().time().deltaTime() * angularSpeed;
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
