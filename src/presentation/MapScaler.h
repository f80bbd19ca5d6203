// Fits the world map's canvas to a narrow screen once, at start: the parent canvas moves to
// the 1280 by 720 reference when the screen is narrower than defaultAspect.
#pragma once
#include "platform/core/GameComponent.h"

class MapScaler : public eng::Component {
public:
    float defaultAspect = 1.7777778f;

    void onStart() override;
};
