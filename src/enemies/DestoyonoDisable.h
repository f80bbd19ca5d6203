// Destroys its object as soon as the object is deactivated (spent effects, one-off props).
#pragma once
#include "platform/core/GameComponent.h"

class DestoyonoDisable : public eng::Component {
public:
    void onDisable() override;
};
