// Puts the scroll view on its object back at its top whenever the object is shown or hidden.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/interface/ScrollRect.h"

class ScrollReset : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    void toTop();
    eng::Handle<eng::ScrollRect> scrollRect;
};
