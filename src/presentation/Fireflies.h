// Fireflies that stay where they were born while their emitter moves (world space while
// enabled), and ride along with it again while disabled.
#pragma once
#include "platform/core/GameComponent.h"

class Fireflies : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;
};
