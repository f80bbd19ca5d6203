// A value between minValue and maxValue (0..1 by default) set by pressing and dragging along
// the slider. The fill (a rectangle whose anchors follow the value) and the handle show it;
// both move inside the fill's parent rectangle, or the slider's own without a fill.
// onValueChanged fires with the new value whenever it changes, from a pointer or from code.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/interface/PointerHandler.h"
#include "platform/interface/UIEvent.h"

namespace eng {

class UIRect;

class Slider : public Component, public PointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    Handle<UIRect> fillRect;
    Handle<UIRect> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps to minValue..maxValue, updates the fill and handle, fires onValueChanged if it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    unsigned pointerKinds() const override { return kPointerDown | kPointerDrag | kPointerPotentialDrag; }
    bool usesDragThreshold() const override { return false; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEnable() override;

    static void describe(TypeBuilder<Slider>& t);

private:
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(const PointerEvent& e);
    UIRect* area() const;
    float value_ = 0;
};

bool enumFromName(const std::string& name, Slider::Direction& v);

}  // namespace eng
