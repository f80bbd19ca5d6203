// Keeps the world map's scroll position across visits: read when the map opens, followed while
// the player scrolls, saved when the map is left.
#pragma once
#include "platform/core/Engine.h"
#include "platform/interface/ScrollRect.h"

class MapScroll : public eng::Component {
public:
    eng::Handle<eng::ScrollRect> scrollRect;  // the scroll view on this object
    float horizontal = 0, vertical = 0;       // normalized, 0 to 1 on each axis

    // Bound to the scroll view's value-changed event.
    void Scrolled();

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
};
