#include "presentation/ParticaleFollowPlayer.h"


namespace {
const eng::Registrar<ParticaleFollowPlayer> kRegister("ParticaleFollowPlayer", [](eng::TypeBuilder<ParticaleFollowPlayer>& t) {
    (void)t;
});
}  // namespace
