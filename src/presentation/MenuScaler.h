#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class MenuScaler : public eng::Component {
public:
    void Scale(float value) { (void)value; }
    void ReScale() {}
};
