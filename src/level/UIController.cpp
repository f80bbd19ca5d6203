#include "level/UIController.h"

UIController* UIController::instance = nullptr;
bool UIController::disappear = false;
bool UIController::ldisappear = false;

namespace {
const eng::Registrar<UIController> kRegister("UIController", [](eng::TypeBuilder<UIController>& t) {
    (void)t;
});
}  // namespace
