#include "bosses/boxHurtPlayer.h"

#include "platform/core/Engine.h"


namespace {
const eng::Registrar<boxHurtPlayer> kRegister("boxHurtPlayer", [](eng::TypeBuilder<boxHurtPlayer>& t) {
    (void)t;
});
}  // namespace
