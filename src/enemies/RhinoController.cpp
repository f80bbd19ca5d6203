/*
 * Walks an enemy back and forth by passing its points, direction, body and speed to the shared
 * patrol helpers once per frame.
 */
#include "enemies/RhinoController.h"

#include "platform/core/Engine.h"
#include "enemies/PatrolRules.h"
#include "platform/physics/Body.h"

namespace {
constexpr float kScaleMovingRight = 1;  // x scale while walking right
}

void RhinoController::onStart() { myRigidbody = get<eng::Body>(); }

void RhinoController::onFrame() {
    // Must come first: the next call dereferences both point handles, so a frame without them ends
    // here, with neither movement nor turning.
    if (!patrol::hasPoints(*this, leftPoint, rightPoint, reported_)) return;
    patrol::walk(node(), *leftPoint, *rightPoint, movingRight, myRigidbody.get(), moveSpeed);
    patrol::face(node(), movingRight, kScaleMovingRight);
}

namespace {
const eng::Registrar<RhinoController> kRegister("RhinoController", [](eng::TypeBuilder<RhinoController>& t) {
    t.field("leftPoint", &RhinoController::leftPoint);
    t.field("rightPoint", &RhinoController::rightPoint);
    t.field("moveSpeed", &RhinoController::moveSpeed);
    t.field("movingRight", &RhinoController::movingRight);
});
}  // namespace
