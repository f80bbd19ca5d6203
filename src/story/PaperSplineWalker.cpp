#include "story/PaperSplineWalker.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/interface/UIRect.h"
#include "story/PaperCollected.h"

using namespace eng;

namespace {
constexpr float kRadToDeg = 57.29578f;

// In the plane, "looking at" a point is turning about z towards it.
void turnTowards(Node& n, Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    if (d.x == 0 && d.y == 0) return;
    n.setEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg});
}
}  // namespace

void PaperSplineWalker::onFrame() {
    Node* moving = moveObject.get();
    if (!moving || !start) return;
    if (progress >= 1) {
        if (Animator* own = get<Animator>()) own->setBool("collect", true);
        // Without an animation to end it, the flight ends on its own at the end of the curve.
        if (!anim.get() && !get<Animator>()) Collected();
        return;
    }
    BezierSpline* curve = spline.get();
    if (!curve) return;
    if (Animator* a = anim.get()) a->setBool("collect", true);
    progress += engine().time().deltaTime() * speed;
    Vec3 p = curve->getPoint(progress);
    moving->setPosition(p);
    // An interface object is laid out before the frame's work: show the move in this frame's picture.
    if (UIRect* r = moving->get<UIRect>()) r->applyLayout();
    Vec3 ahead = p + curve->getDirection(progress);
    if (Node* t = trail.get()) turnTowards(*t, p, ahead);
    if (lookForward) turnTowards(*moving, p, ahead);
}

void PaperSplineWalker::Collected() {
    if (Animator* a = anim.get()) a->setBool("collect", false);
    if (PaperCollected::instance)
        if (Node* t = PaperCollected::instance->paperTrail.get()) t->setActive(false);
    start = false;
    progress = 0;
}

namespace {
const Registrar<PaperSplineWalker> kRegister("PaperSplineWalker", [](TypeBuilder<PaperSplineWalker>& t) {
    t.field("spline", &PaperSplineWalker::spline);
    t.field("lookForward", &PaperSplineWalker::lookForward);
    t.field("trail", &PaperSplineWalker::trail);
    t.field("progress", &PaperSplineWalker::progress);
    t.field("moveObject", &PaperSplineWalker::moveObject);
    t.field("anim", &PaperSplineWalker::anim);
    t.field("speed", &PaperSplineWalker::speed);
    t.field("start", &PaperSplineWalker::start);
    t.op("Collected", &PaperSplineWalker::Collected);
});
}  // namespace
