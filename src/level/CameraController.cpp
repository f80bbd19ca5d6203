#include "level/CameraController.h"

float CameraController::staticY = -10000;
bool CameraController::groundMin = false;
CameraController* CameraController::instance = nullptr;

namespace {
const eng::Registrar<CameraController> kRegister("CameraController", [](eng::TypeBuilder<CameraController>& t) {
    (void)t;
});
}  // namespace
