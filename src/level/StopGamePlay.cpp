#include "level/StopGamePlay.h"

bool StopGamePlay::ShouldStop = false;

namespace {
const eng::Registrar<StopGamePlay> kRegister("StopGamePlay", [](eng::TypeBuilder<StopGamePlay>& t) {
    (void)t;
});
}  // namespace
