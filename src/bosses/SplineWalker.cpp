/*
 * Moves another object along a path using the animation's clock instead of one of its own, so the
 * two cannot drift apart. The walker does nothing until `moveObject` is filled in from outside.
 */
#include "bosses/SplineWalker.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/BezierSpline.h"
#include "platform/core/Engine.h"

using namespace eng;

bool enumFromName(const std::string& name, SplineWalkerMode& out) {
    // An unknown name returns false and leaves `out` as it was.
    if (name == "once") out = SplineWalkerMode::Once;
    else if (name == "loop") out = SplineWalkerMode::Loop;
    else if (name == "pingPong") out = SplineWalkerMode::PingPong;
    else return false;
    return true;
}

void SplineWalker::onStart() { anim = get<Animator>(); }

void SplineWalker::onFrame() {
    Animator* a = anim.get();
    Node* carried = moveObject.get();
    BezierSpline* path = spline.get();
    if (!carried || !a || !path || !a->hasParameter("start") || !a->getBool("start")) {
        // The carried object is not moved back; it stays where the last frame put it.
        progress = 0;
        return;
    }
    float t = a->normalizedTime();
    // Drops the finished loops: 2.25 gives 0.25, and exactly 1 gives 0.
    progress = t - std::floor(t);
    Vec3 at = path->getPoint(progress);
    carried->setPosition(at);
    if (!lookForward) return;
    Vec3 d = path->getDirection(progress);
    // A zero direction has no angle, so the last rotation is kept.
    if (d.x == 0 && d.y == 0) return;
    carried->setEulerAngles({0, 0, std::atan2(d.y, d.x) * kRad2Deg});
}

namespace {
const eng::Registrar<SplineWalker> kRegister("SplineWalker", [](eng::TypeBuilder<SplineWalker>& t) {
    t.field("spline", &SplineWalker::spline);
    t.field("duration", &SplineWalker::duration);
    t.field("mode", &SplineWalker::mode);
    t.field("lookForward", &SplineWalker::lookForward);
    t.field("goingForward", &SplineWalker::goingForward);
});
}  // namespace
