#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class UIController : public eng::Component {
public:
    static UIController* instance;
    static bool disappear;
    static bool ldisappear;

    bool pause = false;
    bool levelClear = false;

    // The gameplay buttons stop answering (death) or answer again (respawn).
    void death() {}
    void respawn() {}
};
