// A scroll view: a content rectangle moved inside a viewport by dragging (with inertia) and
// by the wheel. Normalized positions are 0..1 per axis: horizontal 0 shows the content's
// left edge, 1 its right edge; vertical 0 its bottom, 1 its top. onValueChanged fires with
// the normalized position after any frame in which the content moved or the sizes changed.
//
// Movement: Unrestricted lets the content go anywhere; Elastic lets it overshoot while dragged
// and springs it back (elasticity: seconds); Clamped keeps it inside. Inertia carries it on
// after a drag, slowing by decelerationRate (the fraction of speed left after one second).
// The view moves in real time, so it also scrolls while the game is paused.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/interface/PointerHandler.h"
#include "platform/interface/UIEvent.h"

namespace eng {

class UIRect;

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<UIRect> content;
    Handle<UIRect> viewport;  // its own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;  // wheel steps to canvas units, times kWheelStep
    UIEvent<Vec2> onValueChanged;

    static constexpr float kWheelStep = 40;  // canvas units per wheel step

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    // Moves the content at once (stops movement along that axis); the value is clamped to 0..1
    // only by how far the content may go (Clamped), so 1 is the top/right edge.
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    // Canvas units per second along each axis.
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    unsigned pointerKinds() const override {
        return kPointerPotentialDrag | kPointerBeginDrag | kPointerDrag | kPointerEndDrag | kPointerScroll;
    }
    void onInitializePotentialDrag(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;
    void onLateFrame() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Bounds2 {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    UIRect* view() const;
    bool ready() const;
    // The viewport's and the content's bounds in the content's parent space.
    Bounds2 viewBounds() const;
    Bounds2 contentBounds() const;
    // How far the content must move back to be inside, after moving it by delta.
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 anchored);
    Vec2 cursorInParent(const PointerEvent& e) const;
    float normalizedOnAxis(int axis) const;
    void setNormalizedOnAxis(int axis, float v);

    Vec2 velocity_;
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    Bounds2 prevView_, prevContent_;
    bool havePrev_ = false;
    bool scrolled_ = false;
};

bool enumFromName(const std::string& name, ScrollRect::MovementType& v);

}  // namespace eng
