// Carries an object along a curve: progress runs from 0 to 1 at speed curve lengths per second
// of game time while start is set. When the object reaches the end, its animation's "collect"
// stays up until the animation calls Collected (the end of its pop), which resets the walk.
#pragma once
#include "platform/animation/Animator.h"
#include "platform/animation/BezierSpline.h"
#include "platform/core/GameComponent.h"

class PaperSplineWalker : public eng::Component {
public:
    eng::Handle<eng::BezierSpline> spline;
    bool lookForward = false;       // turn moveObject along the curve as it goes
    eng::Handle<eng::Node> trail;   // turned along the curve too, when set
    float progress = 0;             // 0 to 1 along the curve
    eng::Handle<eng::Node> moveObject;
    eng::Handle<eng::Animator> anim;  // boolean "collect": up while the flight lasts
    float speed = 2.5f;             // curve lengths per second
    bool start = false;

    // The end of the flight, as the flying object's animation event: the trail goes and the
    // walk is ready to run again from the start of the curve.
    void Collected();

    void onFrame() override;
};
