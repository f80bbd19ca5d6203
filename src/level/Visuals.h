// How level code changes the look of objects it does not own: the tint and picture of sprite
// renderers and interface images, texts, and sprite masks. A missing renderer is simply
// skipped.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/GameComponent.h"

namespace visuals {

// The tint of the object's sprite renderer; false when it has none.
bool setColor(eng::Node& n, eng::Color c);
// The tint of every sprite renderer in the subtree, inactive objects included.
void setColorInChildren(eng::Node& n, eng::Color c);
// The tint of the object's sprite renderer (white when it has none).
eng::Color color(const eng::Node& n);
// Shows the sprite resource on the object's interface image, or else on its sprite renderer.
// False (and one error line per path) when the sprite cannot be loaded.
bool setSprite(eng::Node& n, const std::string& spritePath);
// The path of the sprite shown by setSprite's rule ("" when none).
std::string spritePath(const eng::Node& n);
// The text of the object's text widget; false when it has none.
bool setText(eng::Node& n, const std::string& text);
// The wait before a blink's next colour swap: the blink's own speed at its start, quickening to
// a fifth of that as the blink of duration seconds nears its end at endTime.
float blinkInterval(float speed, float duration, float endTime, float now);
// Enables or disables every component of the type in the subtree (inactive objects included).
void enableInChildren(eng::Node& n, std::string_view typeName, bool on);

}  // namespace visuals
