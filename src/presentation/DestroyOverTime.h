#pragma once
#include "platform/core/GameComponent.h"

// A spawned effect that removes itself after a while of play (scaled time).
class DestroyOverTime : public eng::Component {
public:
    float lifeTime = 1;  // seconds left before the object is destroyed

    void onFrame() override;
};
