// A tappable interface object. A tap (press and release over it, no drag) runs onClick
// while the button is interactable and active. Its target graphic (the Image or Text on
// the same object unless set) is tinted by its state: normal, highlighted (pointer over or
// keyboard focus), pressed, disabled (not interactable).
//
// onClick holds the calls bound in content and the listeners added at run time;
// onClick.removeAllListeners() removes only the run-time ones, and
// onClick.listenerCount(true) counts only the bound ones.
#pragma once
#include <set>

#include "platform/core/Component.h"
#include "platform/interface/Graphic.h"
#include "platform/interface/PointerHandler.h"
#include "platform/interface/UIEvent.h"

namespace eng {

class Button : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    UIEvent<> onClick;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Keyboard and controller menus (MenuNavigator): the back control presses this button of
    // its menu (Close, Resume); the focus starts on firstFocus when its menu opens.
    bool back = false;
    bool firstFocus = false;

    State state() const;
    // The tint of the current state, applied to the target graphic each frame.
    Color stateColor() const;
    // Runs onClick as a tap would; nothing while not interactable or inactive.
    void press();
    // The graphic it tints: targetGraphic, else the first graphic on its object.
    Graphic* graphic() const;
    // Holding the keyboard and controller focus shows as highlighted (MenuNavigator sets it).
    bool focused() const { return focused_; }
    void setFocused(bool on);

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

private:
    void applyTint();
    std::set<int> inside_;
    std::set<int> down_;
    bool focused_ = false;
};

}  // namespace eng
