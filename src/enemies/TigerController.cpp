/*
 * Runs the same per-frame patrol steps as the rhino, but with the opposite scale sign, since this
 * art is drawn facing left.
 */
#include "enemies/TigerController.h"

#include "platform/core/Engine.h"
#include "enemies/PatrolRules.h"
#include "platform/physics/Body.h"

namespace {
constexpr float kScaleMovingRight = -1;  // x scale while walking right
}

void TigerController::onStart() { myRigidbody = get<eng::Body>(); }

void TigerController::onFrame() {
    // Guards the dereferences below; reported_ belongs to this component, so each tiger keeps its
    // own flag.
    if (!patrol::hasPoints(*this, leftPoint, rightPoint, reported_)) return;
    patrol::walk(node(), *leftPoint, *rightPoint, movingRight, myRigidbody.get(), moveSpeed);
    patrol::face(node(), movingRight, kScaleMovingRight);
}

namespace {
const eng::Registrar<TigerController> kRegister("TigerController", [](eng::TypeBuilder<TigerController>& t) {
    t.field("leftPoint", &TigerController::leftPoint);
    t.field("rightPoint", &TigerController::rightPoint);
    t.field("moveSpeed", &TigerController::moveSpeed);
    t.field("movingRight", &TigerController::movingRight);
});
}  // namespace
