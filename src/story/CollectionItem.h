// One entry of the story archive on the map, a button. Its Title names the story in words the
// designer reads ("Story Shrine"); the second word, lower-cased, is the story's key in the
// language tables: the key itself is its title there, the key + "-desc" its text.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"
#include "platform/interface/Text.h"
#include "platform/render/Sprite.h"

class CollectionItem : public eng::Component {
public:
    std::string storyId;
    std::string Title;
    const eng::Sprite* image = nullptr;  // the story's picture; may be absent
    eng::Handle<eng::Node> fill;         // shown once the story is found
    eng::Handle<eng::Text> titleText;

    // The table key of the story, or "" when Title has no second word (reported when created).
    std::string key() const;

    void onCreate() override;
};
