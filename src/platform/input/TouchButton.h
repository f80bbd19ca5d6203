// An on-screen control for touch screens (shown on desktop too, where the mouse presses it):
// while held it pushes a virtual axis to axisValue ("Horizontal" -1 for left, +1 for right)
// and/or holds a virtual button (one the controls file names: "Jump", "Kick", "Pause"). Several fingers can hold several
// controls at once. A finger that slides off lets go; one that slides on while down presses.
// Its graphic shows heldColor while held.
#pragma once
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/interface/PointerHandler.h"

namespace eng {

class TouchButton : public Component, public PointerHandler {
public:
    std::string axis;       // "" or "Horizontal"
    float axisValue = 0;    // -1..1 while held
    std::string button;     // "" or "Jump", "Kick", "Pause"
    Color heldColor{0.7f, 0.7f, 0.7f, 1};

    bool held() const { return !pointers_.empty(); }
    // Lets go of everything it holds (a hidden control must not keep the hero running).
    void releaseAll();

    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerDown(const PointerEvent& e) override { hold(e.pointerId, true); }
    void onPointerUp(const PointerEvent& e) override { hold(e.pointerId, false); }
    void onPointerEnter(const PointerEvent& e) override {
        if (e.pressed) hold(e.pointerId, true);
    }
    void onPointerExit(const PointerEvent& e) override { hold(e.pointerId, false); }

private:
    void hold(int pointerId, bool on);
    void feed();
    std::string source_;
    std::set<int> pointers_;
    bool valid_ = true;
};

}  // namespace eng
