/*
 * Moves a node straight toward a stored target each frame and swaps the target on arrival. Both
 * entry points check the three needed handles first, so incomplete content leaves the snail still
 * and logs a single error.
 */
#include "enemies/MovingSnale.h"

#include "platform/core/Engine.h"

bool MovingSnale::ready() {
    if (objectToMove && startPoint && endPoint) return true;
    if (!reported_)
        eng::log::error(node().path() + ": MovingSnale needs objectToMove, startPoint and endPoint; it stays put");
    reported_ = true;
    return false;
}

void MovingSnale::onCreate() {
    if (!ready()) return;
    // A snail placed between its points sets off toward the end point rather than wandering
    // off to the world's origin.
    currentTarget = endPoint->position();
    // A snail placed exactly on the end point is turned toward the start at once. One placed
    // between the points keeps its placed scale until it first arrives.
    turnAtEnds();
}

// Scale 1 faces right and -1 left. With start at x 0 and end at x 10, arriving at 10 sets -1 and
// arriving at 0 sets 1; if start lies to the right, the signs swap.
void MovingSnale::turnAtEnds() {
    eng::Vec3 here = objectToMove->position();
    eng::Vec3 start = startPoint->position(), end = endPoint->position();
    bool startIsLeft = start.x < end.x;
    if (eng::Vec3::same(here, end)) {
        currentTarget = start;
        objectToMove->setLocalScale({startIsLeft ? -1.0f : 1.0f, 1, 1});
    }
    if (eng::Vec3::same(here, start)) {
        currentTarget = end;
        objectToMove->setLocalScale({startIsLeft ? 1.0f : -1.0f, 1, 1});
    }
}

void MovingSnale::onFrame() {
    if (!ready()) return;
    float step = moveSpeed * engine().time().deltaTime();
    // moveTowards stops at the target instead of overshooting, which is what lets turnAtEnds
    // detect arrival by comparing positions.
    objectToMove->setPosition(eng::Vec3::moveTowards(objectToMove->position(), currentTarget, step));
    if (collider) collider->setPosition(objectToMove->position());
    turnAtEnds();
}

namespace {
const eng::Registrar<MovingSnale> kRegister("MovingSnale", [](eng::TypeBuilder<MovingSnale>& t) {
    t.field("objectToMove", &MovingSnale::objectToMove);
    t.field("startPoint", &MovingSnale::startPoint);
    t.field("endPoint", &MovingSnale::endPoint);
    t.field("collider", &MovingSnale::collider);
    t.field("moveSpeed", &MovingSnale::moveSpeed);
});
}  // namespace
