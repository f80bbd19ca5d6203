/*
 * Hides the bubble at start and then leaves it to the two registered operations. They switch the
 * node's own active flag, and an empty handle makes them do nothing.
 */
#include "presentation/ShoBubble.h"

#include "platform/core/Engine.h"

void ShoBubble::onStart() { HideBubble(); }

void ShoBubble::toggleBubble() {
    if (eng::Node* b = bubble.get()) b->setActive(!b->activeSelf());
}

void ShoBubble::HideBubble() {
    if (eng::Node* b = bubble.get()) b->setActive(false);
}

namespace {
const eng::Registrar<ShoBubble> kRegister("ShoBubble", [](eng::TypeBuilder<ShoBubble>& t) {
    t.field("bubble", &ShoBubble::bubble);
    t.op("toggleBubble", &ShoBubble::toggleBubble);
    t.op("HideBubble", &ShoBubble::HideBubble);
});
}  // namespace
