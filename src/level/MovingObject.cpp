/*
 * Moves a platform toward currentTarget each frame, swaps the target on arrival and then rests for
 * waitAtEnds seconds. onCreate aims at the end marker first, and both methods do nothing unless
 * all three objects are present. reported_ limits the error to one log line.
 */
#include "level/MovingObject.h"

#include "platform/core/Engine.h"

#include <algorithm>

using eng::Vec3;

bool MovingObject::ready() const { return objectToMove && startPoint && endPoint; }

void MovingObject::onCreate() {
    if (!ready()) {
        eng::log::error(node().path() + ": MovingObject needs objectToMove, startPoint and endPoint");
        reported_ = true;
        return;
    }
    currentTarget = endPoint->position();
    yOffset = std::max(startPoint->position().y, endPoint->position().y);
    Vec3 s = startPoint->position();
    center = {s.x, yOffset, s.z};
}

void MovingObject::onFrame() {
    if (!ready()) {
        if (!reported_) eng::log::error(node().path() + ": MovingObject lost one of its objects; it stops");
        reported_ = true;
        return;
    }
    float dt = engine().time().deltaTime();
    if (resting_ > 0) {
        resting_ -= dt;
        if (resting_ > 0) return;
        // With 0.010 s of rest left and a frame of 0.016 s, resting_ becomes -0.006 and the
        // platform moves for 0.006 s, so long frames do not lengthen the stop.
        dt = -resting_;  // what is left of this frame after the rest is spent moving
        resting_ = 0;
    }
    Vec3 before = currentTarget;
    objectToMove->setPosition(Vec3::moveTowards(objectToMove->position(), currentTarget, moveSpeed * dt));
    Vec3 here = objectToMove->position();
    if (Vec3::same(here, endPoint->position())) currentTarget = startPoint->position();
    if (Vec3::same(here, startPoint->position())) currentTarget = endPoint->position();
    // A changed target means a marker was just reached. If both markers share one position, the
    // target stays the same and no rest begins; a negative waitAtEnds counts as 0.
    if (!Vec3::same(before, currentTarget)) resting_ = std::max(0.0f, waitAtEnds);
}

namespace {
const eng::Registrar<MovingObject> kRegister("MovingObject", [](eng::TypeBuilder<MovingObject>& t) {
    t.field("objectToMove", &MovingObject::objectToMove);
    t.field("startPoint", &MovingObject::startPoint);
    t.field("endPoint", &MovingObject::endPoint);
    t.field("yOffset", &MovingObject::yOffset);
    t.field("moveSpeed", &MovingObject::moveSpeed);
    t.field("waitAtEnds", &MovingObject::waitAtEnds);
    t.field("center", &MovingObject::center);
    t.field("currentTarget", &MovingObject::currentTarget);
});
}  // namespace
