// A level button on the world map: hidden while its area is locked, locked until its level is
// open (and built), then its own picture with the stars earned and the blue-star icon; a boss
// level shows its picture without stars. Computed again each time the button is enabled.
// Children 0 to 2 are the small star images; the blue-star icon is added as a further child.
#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class LevelStateHandler : public eng::Component {
public:
    const eng::Sprite* levelLocked = nullptr;  // "Levels/Level-Locked", loaded when enabled
    const eng::Sprite* StarFull = nullptr;     // "Levels/Star-Full"
    std::string prefsKey;                      // the button's level key, from its name
    bool bossLevel = false;
    // The boss picture; its name lower-cased is the language key of the boss's name.
    const eng::Sprite* Boss = nullptr;

    // What the button shows, as of its last enable.
    enum class Shown { Hidden, Locked, Open };
    Shown shown() const { return shown_; }

    // The name of the blue-star icon child.
    static constexpr const char* kBlueStarIcon = "BlueStar";

    void onEnable() override;

private:
    void showLocked();
    Shown shown_ = Shown::Hidden;
};
