// A button component that opens one of the game's web pages in the system's browser.
// Addresses other than https:// are refused (see eng::Browser).
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class openUrl : public eng::Component {
public:
    std::string link;

    void openLink();
};
