// The layout rectangle of an interface object inside its parent's rectangle (the canvas at
// the top). Units are canvas units: reference pixels, scaled to screen pixels by the canvas.
//
// anchorMin and anchorMax (0..1 of the parent's rectangle) give the region the rectangle
// stretches with; sizeDelta is its size beyond that region; pivot (0..1 of its own
// rectangle) is the point that sits at anchoredPosition, measured from the anchor point
// (the anchors' region at the pivot's fraction). A button in the top-right corner:
// anchors (1, 1), pivot (1, 1), anchoredPosition (-20, -20), sizeDelta (120, 60).
//
// The node's local position is the same placement seen from the parent's pivot: layout
// writes it from anchoredPosition, and when something else moved the node (an animation
// keying position, game code calling setLocalPosition) that move is read back into
// anchoredPosition instead. Local scale and rotation scale and turn the rectangle about its
// pivot without changing the layout. Layout runs for every canvas at the start of the frame,
// before pointer events and before drawing; applyLayout() runs it at once for one object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Canvas;

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // Children are drawn and hit only inside this rectangle (scroll view viewports).
    bool clipChildren = false;

    // Its rectangle in its own local canvas units, relative to the pivot. From its own fields
    // and its parent's rectangle as of the last layout (laid out since it last changed
    // parent); before its first layout, from its parents as they are now.
    Rect rect() const;
    // Its rectangle's bounds on screen in pixels (origin top-left, y down); includes scale
    // and rotation up the tree. Needs the interface system; empty without one.
    Rect screenRect() const;
    // The four corners in interface space (pixels, y up): lower-left, upper-left,
    // upper-right, lower-right.
    void worldCorners(Vec2 out[4]) const;
    // A screen point (pixels, origin top-left) in this object's local canvas units.
    Vec2 screenToLocal(Vec2 screenPx) const;
    bool containsScreenPoint(Vec2 screenPx) const;

    // Stretches to the parent's rectangle exactly (anchors 0..1, no size beyond, centred).
    void stretchToParent();
    // Lays out this object and everything below it now, its parents first (each of them
    // alone), instead of at the next layout.
    void applyLayout();

    // The parent's rectangle in the parent's local units: its UIRect or its Canvas; an
    // empty rectangle at the parent's origin when the parent has neither.
    Rect parentRect() const;

    // Internal: one layout step given the parent's rectangle (the interface calls it).
    void layoutIn(const Rect& parent);

private:
    Vec2 anchorPoint(const Rect& parent) const;
    // Lays out the parents from the canvas down, each alone; returns the parent's rectangle.
    Rect layOutParents();
    Rect rectIn(const Rect& parent) const;
    Rect parentRect_;               // the parent's rectangle at the last layout
    const Node* laidOutUnder_ = nullptr;  // the parent then; nullptr before the first layout
    Vec2 lastAnchored_{1e30f, 1e30f};
    Vec2 lastLocal_{1e30f, 1e30f};
};

}  // namespace eng
