// Shows a label in bold for the languages listed (scripts that read better heavier), in the
// normal weight for the others; applied when enabled and whenever the label's text changes.
#pragma once
#include <string>
#include <vector>

#include "platform/core/GameComponent.h"
#include "platform/interface/Text.h"

class MakeBold : public eng::Component {
public:
    eng::Handle<eng::Text> myText;
    std::string prevText;
    std::vector<std::string> languages;

    void onEnable() override;
    void onFrame() override;

private:
    void apply();
};
