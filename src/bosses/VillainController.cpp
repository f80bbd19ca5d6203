#include "bosses/VillainController.h"


namespace {
const eng::Registrar<VillainController> kRegister("VillainController", [](eng::TypeBuilder<VillainController>& t) {
    (void)t;
});
}  // namespace
