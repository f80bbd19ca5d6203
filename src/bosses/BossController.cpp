#include "bosses/BossController.h"


namespace {
const eng::Registrar<BossController> kRegister("BossController", [](eng::TypeBuilder<BossController>& t) {
    (void)t;
});
}  // namespace
