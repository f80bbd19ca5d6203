// The title screen: on the first run it asks for the language (and saves English until the
// player picks one); afterwards it opens straight on the cover. Switch() plays the move from
// the language panel to the cover.
#pragma once
#include "platform/interface/CanvasScaler.h"
#include "platform/core/GameComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/interface/UIRect.h"

class SceneSwtichController : public eng::Component {
public:
    eng::Handle<eng::Node> languagePanel;
    eng::Handle<eng::Node> coverPanel;
    eng::Handle<eng::CanvasScaler> langaugeCanvas;
    eng::Handle<eng::CanvasScaler> coverCanvas;
    eng::Handle<eng::SpriteRenderer> coverImage;
    eng::Handle<eng::UIRect> coverButtons;
    float defaultAspect = 1.7777778f;  // width / height the title was drawn for (16:9)
    // Forgets the chosen language at start, so that the next run asks again (for testing).
    bool test = false;

    // From the language panel to the cover: enables the title's animation and fires "switch".
    void Switch();

    void onCreate() override;
};
