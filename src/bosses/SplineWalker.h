// Carries an object along a Bézier path in step with its object's animation: while the
// Animator's bool "start" is true, the carried object (`moveObject`) sits at the path's point
// for the phase of the current state (the fraction of its normalized time), turned along the
// path when `lookForward` is set. The stone thrower uses it for the stone in its hand.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

namespace eng {
class Animator;
class BezierSpline;
}  // namespace eng

// How a walker would run on its own; kept for the content, the throw does not use it.
enum class SplineWalkerMode { Once, Loop, PingPong };
bool enumFromName(const std::string& name, SplineWalkerMode& out);

class SplineWalker : public eng::Component {
public:
    eng::Handle<eng::BezierSpline> spline;  // the path, world space
    float duration = 1;
    SplineWalkerMode mode = SplineWalkerMode::Once;
    bool lookForward = false;
    float progress = 0;                     // 0..1 along the path
    bool goingForward = true;
    eng::Handle<eng::Node> moveObject;      // set and cleared by the boss's pick-up and release
    eng::Handle<eng::Animator> anim;        // the object's own, taken at start

    void onStart() override;
    void onFrame() override;
};
