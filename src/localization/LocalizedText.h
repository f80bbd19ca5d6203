// A label that shows the loaded language's words for its key, again whenever it is enabled
// and whenever a language table finishes loading.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class LocalizedText : public eng::Component {
public:
    std::string key;

    // Shows the words for key now. Without a manager yet it tries again after 0.51 s.
    void UpdateText();

    void onEnable() override;

private:
    bool reported_ = false;
};
