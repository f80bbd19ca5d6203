#include "level/CircularMovement.h"

#include <cmath>

namespace {
constexpr float kFullTurn = 2 * eng::kPi;  // radians
}

void CircularMovement::onCreate() {
    if (!rotationCenter) {
        eng::log::error(node().path() + ": CircularMovement needs a rotationCenter");
        reported_ = true;
        return;
    }
    centerY = rotationCenter->position().y;
}

void CircularMovement::onFrame() {
    if (!rotationCenter) {
        if (!reported_) eng::log::error(node().path() + ": CircularMovement lost its rotationCenter; it stops");
        reported_ = true;
        return;
    }
    eng::Vec3 c = rotationCenter->position();
    posX = c.x + std::cos(angle) * rotationRadius;
    posY = c.y + std::sin(angle) * rotationRadius;
    node().setPosition({posX, posY, 0});
    float turn = engine().time().deltaTime() * angularSpeed;
    angle += clockWise ? -turn : turn;
    if (std::fabs(angle) >= kFullTurn) angle = 0;
}

namespace {
const eng::Registrar<CircularMovement> kRegister("CircularMovement", [](eng::TypeBuilder<CircularMovement>& t) {
    t.field("rotationCenter", &CircularMovement::rotationCenter);
    t.field("rotationRadius", &CircularMovement::rotationRadius);
    t.field("angularSpeed", &CircularMovement::angularSpeed);
    t.field("centerY", &CircularMovement::centerY);
    t.field("posX", &CircularMovement::posX);
    t.field("posY", &CircularMovement::posY);
    t.field("angle", &CircularMovement::angle);
    t.field("clockWise", &CircularMovement::clockWise);
});
}  // namespace
