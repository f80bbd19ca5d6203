#include "bosses/VillainController.h"

#include "platform/core/Engine.h"


namespace {
const eng::Registrar<VillainController> kRegister("VillainController", [](eng::TypeBuilder<VillainController>& t) {
    (void)t;
});
}  // namespace
