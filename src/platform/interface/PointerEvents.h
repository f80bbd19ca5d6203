// Pointer events of an object as events that content can bind and code can listen to
// (press feedback, hold-to-stop). Every kind fires whatever the object's button says;
// listeners that care about interactable test it themselves.
#pragma once
#include "platform/core/Component.h"
#include "platform/interface/PointerHandler.h"
#include "platform/interface/UIEvent.h"

namespace eng {

class PointerEvents : public Component, public PointerHandler {
public:
    UIEvent<> onDown;
    UIEvent<> onUp;
    UIEvent<> onEnter;
    UIEvent<> onExit;
    UIEvent<> onClick;

    // The event that fired last, for listeners that need where and which pointer.
    const PointerEvent& lastEvent() const { return last_; }

    void onPointerDown(const PointerEvent& e) override { fire(onDown, e); }
    void onPointerUp(const PointerEvent& e) override { fire(onUp, e); }
    void onPointerEnter(const PointerEvent& e) override { fire(onEnter, e); }
    void onPointerExit(const PointerEvent& e) override { fire(onExit, e); }
    void onPointerClick(const PointerEvent& e) override { fire(onClick, e); }

private:
    void fire(UIEvent<>& ev, const PointerEvent& e) {
        last_ = e;
        ev.invoke();
    }
    PointerEvent last_;
};

}  // namespace eng
