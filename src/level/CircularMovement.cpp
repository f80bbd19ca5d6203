/*
 * Places the object on its circle from the current angle, then advances the angle, so each change
 * shows one frame later. Without a usable placement the angle stands still.
 */
#include "level/CircularMovement.h"

#include "platform/core/Engine.h"
#include "level/Orbit.h"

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
    if (!placeOnCircle(node(), rotationCenter, rotationRadius, angle, posX, posY, reported_, "CircularMovement")) return;
    // Scaling by frame time keeps the speed independent of the frame rate: 2 radians per second
    // over 0.02 s turns 0.04.
    float turn = engine().time().deltaTime() * angularSpeed;
    angle += clockWise ? -turn : turn;
    // The absolute value covers clockwise turns, where the angle runs negative. The excess is
    // dropped: 6.30 becomes 0.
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
