#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class Parallaxing;

// Sits on the level's camera rig (with a "Main Camera" child holding the camera, which in turn
// holds "1 - Background"). Once at start it zooms out for screens narrower than the levels
// were laid out for; then, after all other frame work, it follows the hero inside a box of
// allowed positions whose upper and lower edges it eases so that the camera holds its height
// while the hero hops about on static-camera ground or rides a circling or moving platform.
// After placing the rig it moves the parallax layers.
//
// The hero's contact handling picks the framing mode (staticP, movingP) and the reference
// height (staticY, groundMin); this component only reads them.
class CameraController : public eng::Component {
public:
    // The reference height of the ground the hero stands on; -10000 means none.
    static float staticY;
    // In static or moving framing, the lower edge is held at the reference height too.
    static bool groundMin;
    // The rig of the current level; set at start.
    static CameraController* instance;

    static constexpr float kNoStaticY = -10000;

    // The box of allowed rig positions (set in the scene); yMin and yMax move at run time. In a
    // level drawn as a map, an axis left empty (equal ends) spans the map, less half the view.
    float xMax = 0, yMax = 0, xMin = 0, yMin = 0;
    bool bossLevel = false;                 // a boss arena: zooms differently
    eng::Handle<eng::Node> target;          // the hero's object; from PlayerController::instance
    float CameraChangeSpeed = 15.1f;        // rate of the easing of yMin and yMax, per second
    bool onceStatic = false;                // static framing entered and not yet left
    float initYMax = 0, initYMin = 0;       // the resting edges, after the start-up zoom
    bool movingP = false;                   // moving-platform framing
    bool staticP = false;                   // static framing
    float defaultAspect = 1.7777778f;       // width / height the levels are laid out for (16:9)
    bool outAspect = false;                 // zoom out a little even on an exact 16:9 screen
    eng::Handle<Parallaxing> para;          // the parallax on the rig, if any
    float targetY = 0, targetYmin = 0;      // what yMax and yMin ease toward
    bool approachingPlayer = false;         // the upper edge is easing back up toward the hero

    void onStart() override;
    void onDestroy() override;
    void onLateFrame() override;

private:
    void fitToMap();
    void adaptToAspect();
    void staticFraming(float heroY, float rigY, float t);
    void movingFraming(float heroY, float rigY, float t);
    eng::Node* heroNow() const;
    bool heroAlive() const;
};
