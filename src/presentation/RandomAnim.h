// Starts its animation at a random point, so that rows of identical objects do not move in step.
#pragma once
#include "platform/core/GameComponent.h"

class RandomAnim : public eng::Component {
public:
    void onStart() override;
};
