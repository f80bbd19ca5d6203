#include "level/RotateObject.h"

#include "platform/core/Engine.h"

void RotateObject::onFrame() {
    // The object's forward axis, scaled, is the Euler turn of this frame about its own axes.
    eng::Vec3 forward = node().transformDirection({0, 0, 1});
    eng::Vec3 euler = forward * (speed * engine().time().deltaTime());
    node().setLocalRotation(node().localRotation() * eng::Quat::euler(euler));
}

namespace {
const eng::Registrar<RotateObject> kRegister("RotateObject", [](eng::TypeBuilder<RotateObject>& t) {
    t.field("speed", &RotateObject::speed);
});
}  // namespace
