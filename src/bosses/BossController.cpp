#include "bosses/BossController.h"

#include "platform/core/Engine.h"


namespace {
const eng::Registrar<BossController> kRegister("BossController", [](eng::TypeBuilder<BossController>& t) {
    (void)t;
});
}  // namespace
