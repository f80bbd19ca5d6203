#include "bosses/Boss3Controller.h"

#include "platform/core/Engine.h"

Boss3Controller* Boss3Controller::instance = nullptr;
bool Boss3Controller::isDead = false;

namespace {
const eng::Registrar<Boss3Controller> kRegister("Boss3Controller", [](eng::TypeBuilder<Boss3Controller>& t) {
    (void)t;
});
}  // namespace
