#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Scrolls a background strip left forever: it slides from startPos + scrollOffset toward
// startPos and jumps back, one loop every scrollOffset / scrollSpeed seconds of game time.
class BackgroundMoveScript : public eng::Component {
public:
    float scrollSpeed = 1;   // units per second
    float scrollOffset = 0;  // the length of one loop, units
    eng::Vec2 startPos;
    float newPos = 0;

    void onCreate() override;
    void onFrame() override;

private:
    bool bad_ = false;
};
