/*
 * Counts lifeTime down by the frame's delta and destroys the node once nothing is left; a starting
 * value of 0 goes on the first frame.
 */
#include "presentation/DestroyOverTime.h"

#include "platform/core/Engine.h"

void DestroyOverTime::onFrame() {
    lifeTime -= engine().time().deltaTime();
    if (lifeTime <= 0) engine().destroy(&node());
}

namespace {
const eng::Registrar<DestroyOverTime> kRegister("DestroyOverTime", [](eng::TypeBuilder<DestroyOverTime>& t) {
    t.field("lifeTime", &DestroyOverTime::lifeTime);
});
}  // namespace
