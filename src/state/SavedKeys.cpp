/*
 * Builds a level's saved key from its number, loaded name or map button name; 7, "Level 7" and
 * "Level-7" must all give "Level7", or progress would be split between keys.
 */
#include "state/SavedKeys.h"

#include <algorithm>

#include "platform/core/Numbers.h"

namespace state {

namespace {
std::string without(std::string_view text, char c) {
    std::string out(text);
    out.erase(std::remove(out.begin(), out.end(), c), out.end());
    return out;
}
}  // namespace

std::string SavedKeys::levelKey(int levelNumber) { return "Level" + eng::formatInt(levelNumber); }
std::string SavedKeys::levelKeyFromLoadedName(std::string_view loadedLevelName) { return without(loadedLevelName, ' '); }
std::string SavedKeys::levelKeyFromButtonName(std::string_view buttonName) { return without(buttonName, '-'); }

}  // namespace state
