// The root of an interface: a screen-space layer drawn over the world, after it. Canvases
// draw in order of sortingOrder (higher on top; equal orders keep scene order); inside a
// canvas, children draw after (over) their parents. Pointer hits go to the topmost object.
//
// A canvas sits at the root of the scene (or under objects that stay at the origin). The
// interface places it every layout: its node is moved to the screen's centre and scaled by
// its CanvasScaler (1 without one), so that its rectangle is the screen in canvas units.
// A canvas below another canvas is part of that canvas and draws with it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Its rectangle in canvas units, centred on its node: the screen divided by scaleFactor().
    Rect rect() const;
    // Screen pixels per canvas unit (from its CanvasScaler), as of the last layout.
    float scaleFactor() const { return scale_; }
    // A root canvas (not inside another canvas): the ones the interface lays out and draws.
    bool isRootCanvas() const;
    // Fits the node to the screen now: scale, position, and the layout of every object below.
    void fitToScreen();
    // Fits only the canvas's own node (its rectangle, scale and place), not what is below it.
    void fitSelf();
    // Lays out every active interface object below n inside n's rectangle (in n's units).
    static void layoutUnder(Node& n, const Rect& rect);

    void onEnable() override;
    void onDisable() override;

private:
    float scale_ = 1;
    Vec2 size_{0, 0};
};

}  // namespace eng
