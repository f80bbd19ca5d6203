#include "bosses/boxHurtPlayer.h"


namespace {
const eng::Registrar<boxHurtPlayer> kRegister("boxHurtPlayer", [](eng::TypeBuilder<boxHurtPlayer>& t) {
    (void)t;
});
}  // namespace
