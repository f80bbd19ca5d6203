/*
 * Spawns `dustCloud` at this object's own position, not at the contact point, each time something
 * tagged "Ground" enters the trigger.
 */
#include "presentation/GroundDust.h"

#include "platform/core/Engine.h"

using namespace eng;

void GroundDust::onTriggerEnter(const Contact& c) {
    if (!dustCloud || !c.other || c.other->tag != "Ground") return;
    if (Node* n = engine().spawn(dustCloud)) n->setPosition(node().position());
}

namespace {
const eng::Registrar<GroundDust> kRegister("GroundDust", [](eng::TypeBuilder<GroundDust>& t) {
    t.field("dustCloud", &GroundDust::dustCloud);
});
}  // namespace
