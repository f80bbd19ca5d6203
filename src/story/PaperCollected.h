// The flight of a picked-up story paper in the level interface: a paper picture appears where
// the paper was on screen and flies along a curve into the corner of the interface, drawing a
// trail of sparkles through the world behind it. The curve's first point is set to where the
// paper starts; the others are content.
#pragma once
#include <string>

#include "platform/animation/BezierSpline.h"
#include "platform/core/GameComponent.h"
#include "platform/interface/UIRect.h"
#include "story/PaperSplineWalker.h"

class PaperCollected : public eng::Component {
public:
    static PaperCollected* instance;

    eng::Handle<eng::UIRect> dummyPaper;  // the flying picture, a child of the curve's object
    eng::Handle<eng::BezierSpline> spline;
    eng::Handle<PaperSplineWalker> paperSplineWalker;
    eng::Handle<eng::Node> paperTrail;    // a world object, following the picture on screen

    // Saves the paper's key (prefsKey = 1) and starts the flight from world position atPos.
    void Collected(eng::Vec3 atPos, const std::string& prefsKey);

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;
};
