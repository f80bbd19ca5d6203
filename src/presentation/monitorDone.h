#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class monitorDone : public eng::Component {
public:
    // The scene loaded when the transition screen's closing animation ends; empty means none.
    static std::string scenetoLoad;

    // Called by the closing animation's last frame.
    void done();
};
