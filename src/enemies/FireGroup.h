// Keeps flame jets in step: once every jet on this object and below has finished its cycle,
// they all wait their interval together and blaze again.
#pragma once
#include <vector>

#include "platform/core/GameComponent.h"

class FireFlames;

class FireGroup : public eng::Component {
public:
    std::vector<eng::Handle<FireFlames>> fires;  // found at start

    void onStart() override;
    void onFrame() override;
};
