#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Only the level identity shared with the level clear so far; the level menu itself comes
// with the world map.
class LoadLevel : public eng::Component {
public:
    // "Level N" of the level being played (one space), and the reward time text MM:SS:hh of
    // the level last opened in the menu ("Not Added" for a level without one). Both survive
    // scene loads; empty until the level menu sets them.
    static std::string LoadedLevelName;
    static std::string RewardTime;

    // The loaded-level name of a level scene ("Level12" -> "Level 12"); empty when the name
    // is not the word Level followed by a number.
    static std::string LoadedNameForScene(const std::string& sceneName);
    // Splits a loaded-level name "Level 12" into "Level" and 12; false when it is not that form.
    static bool SplitLoadedName(const std::string& loadedName, std::string& word, int& number);
};
