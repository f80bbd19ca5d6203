// Menus without a pointer: while the player uses a keyboard or a controller, one button of the
// menus on screen has the focus, drawn with a frame around it. The controls file's menu
// buttons (InputMap::Menus) move it to the nearest button in their direction, press it, or
// press the menu's back button (a Button with `back` set: Close, Resume ...).
//
// Candidates are the buttons a tap could reach: interactable, active, of some size, inside
// their scroll view, and on top at their centre (nothing of another menu over them). When the
// focused button goes away (its panel closed, another panel over it) the focus goes back to the
// button it came from when that one can be reached again, else to the menu's `firstFocus`
// button, else to the top-left one. A press is the same pointer down, up and click as a tap,
// so the button's feedback and sound are those of a tap.
//
// Runs after the interface has taken the frame's pointers and before any frame hook, so a menu
// opened by this frame's press (the pause panel opening on Escape) does not take that press too.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace eng {

class Button;
class Engine;

class MenuNavigator : public System {
public:
    explicit MenuNavigator(Engine& engine);
    ~MenuNavigator() override;

    // The button with the focus; nullptr while touch is in use or no menu is showing.
    Button* focused() const;
    // The buttons that can take the focus now, in drawing order (bottom first).
    std::vector<Button*> candidates() const;

    void beginFrame() override;
    void sceneUnloading() override;

private:
    void setFocus(Button* button);
    Button* pickDefault(const std::vector<Button*>& all);
    Button* neighbour(const std::vector<Button*>& all, Button* from, Vec2 direction) const;
    void press(Button* button);

    Engine& engine_;
    Handle<Button> focus_;
    // Buttons the focus left when their panel was covered, newest last.
    std::vector<Handle<Button>> history_;
};

}  // namespace eng
