/*
 * Moves a block back and forth between two points. onFrame takes one step toward currentTarget and
 * compares the block with both points; on arrival, head picks the other point and switches the
 * hurt box, and the speed is set beside it.
 */
#include "enemies/Crush.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

bool Crush::ready() {
    if (objectToMove && startPoint && endPoint) return true;
    if (!reported_) eng::log::error(node().path() + ": Crush needs objectToMove, startPoint and endPoint; it stays put");
    reported_ = true;
    return false;
}

void Crush::head(bool toStart) {
    headingToStart = toStart;
    // The target is copied at the turn while onFrame compares with the points' live positions, so
    // the points must hold still during a trip.
    currentTarget = toStart ? startPoint->position() : endPoint->position();
    if (hurtBox) hurtBox->setActive(toStart);
}

void Crush::onStart() {
    if (!ready()) return;
    head(false);
    moveSpeed = moveSpeedUp;
}

void Crush::onFrame() {
    if (!ready()) return;
    float step = moveSpeed * engine().time().deltaTime();
    objectToMove->setPosition(eng::Vec3::moveTowards(objectToMove->position(), currentTarget, step));
    eng::Vec3 here = objectToMove->position();
    if (eng::Vec3::same(here, endPoint->position())) {
        head(true);
        moveSpeed = moveSpeedUp;
    }
    if (eng::Vec3::same(here, startPoint->position())) {
        // Tests the direction before head changes it, so a block that merely begins at its start
        // makes no slam.
        if (headingToStart && slamSound) slamSound->play();
        head(false);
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
    t.field("hurtBox", &Crush::hurtBox);
    t.field("slamSound", &Crush::slamSound);
});
}  // namespace
