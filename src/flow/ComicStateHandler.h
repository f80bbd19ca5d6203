// A comic button on the world map, named like a level button: "Level-N" is the comic shown
// before level N. It shows once the level before N is visible, and opens once level N is open.
// The comic viewer reads the rest of its fields.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class ComicStateHandler : public eng::Component {
public:
    const eng::Sprite* comicLocked = nullptr;    // "Levels/Level-Locked", loaded when enabled
    const eng::Sprite* comicUnlocked = nullptr;  // "Levels/comicButton"
    std::string prefsKey;                        // the level key of N, from the button's name
    // ---- read by the comic viewer ----
    const eng::Sprite* Boss = nullptr;
    bool mapDependent = false;  // shown only once its area is unlocked
    int unlockOnMapArea = 0;    // that area
    std::string Title;          // language key of the comic's title
    bool BossComic = false;
    std::vector<const eng::Sprite*> comicPages;

    enum class Shown { Hidden, Locked, Open };
    Shown shown() const { return shown_; }

    void onEnable() override;

private:
    Shown shown_ = Shown::Hidden;
};
