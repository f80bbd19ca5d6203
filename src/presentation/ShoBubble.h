// A speech bubble that content buttons or animations show and hide.
#pragma once
#include "platform/core/GameComponent.h"

class ShoBubble : public eng::Component {
public:
    eng::Handle<eng::Node> bubble;  // hidden at start

    // Shows the bubble if hidden, hides it if shown.
    void toggleBubble();
    void HideBubble();

    void onStart() override;
};
