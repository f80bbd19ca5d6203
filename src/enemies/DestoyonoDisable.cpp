#include "enemies/DestoyonoDisable.h"

#include "platform/core/Engine.h"

void DestoyonoDisable::onDisable() {
    // Destroying is a request handled at the end of the frame, so it is safe from here.
    if (!node().destroyed()) engine().destroy(&node());
}

namespace {
const eng::Registrar<DestoyonoDisable> kRegister("DestoyonoDisable", [](eng::TypeBuilder<DestoyonoDisable>& t) { (void)t; });
}  // namespace
