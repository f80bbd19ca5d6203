/*
 * Schedules the node's destruction once, at start, with a delay, so no per-frame countdown is
 * needed.
 */
#include "presentation/DestroyDust.h"

#include "platform/core/Engine.h"

namespace {
constexpr float kDustLife = 1;  // seconds (scaled)
}

void DestroyDust::onStart() { engine().destroy(&node(), kDustLife); }

namespace {
const eng::Registrar<DestroyDust> kRegister("DestroyDust", [](eng::TypeBuilder<DestroyDust>& t) { (void)t; });
}  // namespace
