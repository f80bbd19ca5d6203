#include "enemies/FireBall.h"

FireBall* FireBall::instance = nullptr;

namespace {
const eng::Registrar<FireBall> kRegister("FireBall", [](eng::TypeBuilder<FireBall>& t) {
    t.field("glowBall", &FireBall::glowBall);
    (void)t;
});
}  // namespace
