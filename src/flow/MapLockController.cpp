#include "flow/MapLockController.h"

#include "platform/core/Engine.h"

MapLockController* MapLockController::instance = nullptr;
bool MapLockController::unlockable = false;

namespace {
const eng::Registrar<MapLockController> kRegister("MapLockController", [](eng::TypeBuilder<MapLockController>& t) {
    (void)t;
});
}  // namespace
