// Asks the player to rate the game once the count of cleared levels reaches afterPlayedLevels,
// until the player answers. "Rate now" and "No thanks" answer for good; "Later" (Cancel) asks
// again the next time the count comes round (the count starts again from 0 when asked).
// The rate button itself opens the page through an openUrl beside it.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class RateApp : public eng::Component {
public:
    int afterPlayedLevels = 3;
    eng::Handle<eng::Node> buttonsToHide;  // hidden while the panel is shown; may be empty

    void RateNow();
    void NoThanks();
    void Cancel();
    void showButtons();

    void onStart() override;

private:
    void close(bool answered);
    std::string prefsKey = "com.rate.us.app";
};
