#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class BackgroundMusic : public eng::Component {
public:
    // Starts or stops the music to match the saved switch and the hero's shield.
    void UpdateSounds() {}
};
