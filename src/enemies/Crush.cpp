#include "enemies/Crush.h"

#include "platform/core/Engine.h"

bool Crush::ready() {
    if (objectToMove && startPoint && endPoint) return true;
    if (!reported_) eng::log::error(node().path() + ": Crush needs objectToMove, startPoint and endPoint; it stays put");
    reported_ = true;
    return false;
}

void Crush::onStart() {
    if (!ready()) return;
    currentTarget = endPoint->position();
    moveSpeed = moveSpeedUp;
}

void Crush::onFrame() {
    if (!ready()) return;
    float step = moveSpeed * engine().time().deltaTime();
    objectToMove->setPosition(eng::Vec3::moveTowards(objectToMove->position(), currentTarget, step));
    eng::Vec3 here = objectToMove->position();
    if (eng::Vec3::same(here, endPoint->position())) {
        currentTarget = startPoint->position();
        moveSpeed = moveSpeedUp;
    }
    if (eng::Vec3::same(here, startPoint->position())) {
        currentTarget = endPoint->position();
        moveSpeed = moveSpeedDown;
    }
}

namespace {
const eng::Registrar<Crush> kRegister("Crush", [](eng::TypeBuilder<Crush>& t) {
    t.field("objectToMove", &Crush::objectToMove);
    t.field("startPoint", &Crush::startPoint);
    t.field("endPoint", &Crush::endPoint);
    t.field("moveSpeed", &Crush::moveSpeed);
    t.field("moveSpeedUp", &Crush::moveSpeedUp);
    t.field("moveSpeedDown", &Crush::moveSpeedDown);
});
}  // namespace
