// The name of every value the game saves, with its default on read. Nothing else is saved.
//
// Level keys: the level key of level N is "Level" + N ("Level1", "Level12"); its own value is
// 1 once the level is open, and it prefixes the level's other keys ("Level12stars").
// S below is a story id, set on each story paper and archive entry in the content.
#pragma once
#include <string>
#include <string_view>

namespace state {

struct SavedKeys {
    // ---- level progress ----
    // int: total stars over all levels; blue stars; finishes since the rating prompt.
    static constexpr std::string_view kTotalStars = "totalStars";
    static constexpr std::string_view kTotalBlue = "totalBlue";
    static constexpr std::string_view kLevelsPlayed = "levelsPlayed";
    // int, 0 to 5: world map areas unlocked.
    static constexpr std::string_view kUnlockedAreas = "unlockedAreas";
    // float, normalized: the world map's scroll position.
    static constexpr std::string_view kHorizontalScroll = "horizontalScroll";
    static constexpr std::string_view kVerticalScroll = "verticalScroll";
    static constexpr float kHorizontalScrollDefault = 0.1374366f;
    static constexpr float kVerticalScrollDefault = 0.2248994f;

    // ---- stones ----
    // int, 1: the stone hidden in a level was found; int: stones collected.
    static constexpr std::string_view kLevelStone = "LevelStone";
    static constexpr std::string_view kVarooStones = "VarooStones";

    // ---- settings and language ----
    // int, 1 = on, 0 = off.
    static constexpr std::string_view kMusicOn = "musicOn";
    static constexpr std::string_view kSoundOn = "soundOn";
    static constexpr int kMusicOnDefault = 1;
    static constexpr int kSoundOnDefault = 1;
    // string: a lower-case language name, also the language table's file name.
    static constexpr std::string_view kCurrentLanguage = "currentLanguage";
    static constexpr std::string_view kCurrentLanguageDefault = "english";
    // int, 1 once the player answered the rating prompt.
    static constexpr std::string_view kRateUs = "com.rate.us.app";

    // ---- built keys ----
    // "Level" + N, for N from 1.
    static std::string levelKey(int levelNumber);
    // From the loaded-level name "Level 7" (spaces removed) or the map button "Level-7" ("-" removed).
    static std::string levelKeyFromLoadedName(std::string_view loadedLevelName);
    static std::string levelKeyFromButtonName(std::string_view buttonName);
    // int, 0 to 3: the best star count of a level.
    static std::string stars(std::string_view levelKey) { return std::string(levelKey) + "stars"; }
    // string MM:SS:hh: the best time of a level.
    static std::string bestTime(std::string_view levelKey) { return std::string(levelKey) + "besttime"; }
    static constexpr std::string_view kBestTimeDefault = "00:00:00";
    // int, 1: the level's blue star was earned.
    static std::string blueStar(std::string_view levelKey) { return std::string(levelKey) + "bluestar"; }
    // int, 1: the boss of a level was beaten once; built from the loaded-level name, space
    // kept ("VarooStoneLevel 7").
    static std::string varooStone(std::string_view loadedLevelName) { return "VarooStone" + std::string(loadedLevelName); }
    // int, 1: story paper S was found; and read in the archive.
    static std::string story(std::string_view storyId) { return "story" + std::string(storyId); }
    static std::string storyRead(std::string_view storyId) { return "story" + std::string(storyId) + "read"; }
};

}  // namespace state
