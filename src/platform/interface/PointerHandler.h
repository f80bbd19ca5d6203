// Pointer events for interface objects. A component takes part by also deriving from
// PointerHandler and saying which kinds it wants; the interface finds the receiver of each
// kind by walking up from the object under the pointer to the first object with a live
// component that wants that kind. Enter and exit go to every object along the way instead,
// like hover on nested panels.
//
//   class Knob : public eng::Component, public eng::PointerHandler {
//       unsigned pointerKinds() const override { return kPointerDown | kPointerUp; }
//       void onPointerDown(const eng::PointerEvent& e) override { ... }
//   };
#pragma once
#include "platform/core/Math.h"

namespace eng {

// The mouse is pointer -1; fingers are 0, 1, 2 ... in the order they touched.
constexpr int kMousePointer = -1;
// Presses made from the keyboard or a controller on the focused button (MenuNavigator).
constexpr int kFocusPointer = -2;

struct PointerEvent {
    int pointerId = kMousePointer;
    Vec2 position;       // screen pixels, origin at the top-left corner, y down
    Vec2 delta;          // pixels moved since this pointer's previous event
    Vec2 pressPosition;  // where the current press began
    Vec2 scrollDelta;    // wheel steps (onScroll only); y > 0 is away from the user
    bool pressed = false;
    bool dragging = false;
};

enum PointerKind : unsigned {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    // Sent on press to the object that would be dragged, before any movement (stops inertia).
    kPointerPotentialDrag = 1u << 5,
    kPointerBeginDrag = 1u << 6,
    kPointerDrag = 1u << 7,
    kPointerEndDrag = 1u << 8,
    kPointerScroll = 1u << 9,
    kPointerBasic = kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The kinds this component receives; others bubble past it to its parents.
    virtual unsigned pointerKinds() const { return kPointerBasic; }
    // False: a drag begins with the first movement (sliders), not after kDragThresholdPx.
    virtual bool usesDragThreshold() const { return true; }

    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    // Down goes to the first receiver under the pointer; up goes to that same receiver
    // wherever the pointer is released.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Release over the object that took the press, with no drag in between.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onInitializePotentialDrag(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onScroll(const PointerEvent&) {}
};

}  // namespace eng
