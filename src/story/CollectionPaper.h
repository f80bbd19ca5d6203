// A story paper hidden in a level. Touching it (the hero's contacts) saves its key; a paper
// found in an earlier run is not there when the level is played again.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class CollectionPaper : public eng::Component {
public:
    void onCreate() override;

    // The story this paper tells: the archive entry of the same id opens once it is found.
    std::string storyID;
    // The saved key set to 1 when the hero picks this paper up: "story" followed by the id.
    std::string prefsKey = "story";
};
