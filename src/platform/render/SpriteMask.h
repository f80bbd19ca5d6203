// A rectangular window that reveals SpriteRenderers whose maskInteraction is VisibleInsideMask:
// while the mask is enabled and active, those renderers show only inside it (inside any one of
// the enabled masks). Renderers without that setting ignore masks.
//
// The rectangle is `size` (the object's units, before scale) centred on `offset` from the
// object's position; it follows the object's position and scale. A rotated mask clips to the
// box around it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Renderer;

class SpriteMask : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;

    // The world rectangle the mask reveals.
    Rect worldRect() const;

    void onEnable() override;
    void onDisable() override;
    ~SpriteMask() override;

private:
    friend class Renderer;
    Renderer* renderer_ = nullptr;
    int listIndex_ = -1;
};

}  // namespace eng
