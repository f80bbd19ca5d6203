// What a level's recorded run must have reached and saved once its replay has played: the shared
// checks of the level tables, so that every area holds its clean and blue-star runs to the same
// account. Call them through ASSERT_NO_FATAL_FAILURE: a run that stops short of its exit ends
// the test there.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/Timer.h"
#include "state/PreferenceStore.h"
#include "support/LevelReplay.h"

namespace test {

// A level's key in the save, "Level7" or with a suffix "Level7stars".
inline std::string levelKey(int level, const std::string& suffix = "") { return "Level" + std::to_string(level) + suffix; }

// The replay played to an exit of the level, without a death, and the level clear came up.
inline void expectReachedExit(const LevelReplay& played, int level, const std::string& replay) {
    ASSERT_TRUE(played.loaded);
    ASSERT_TRUE(Timer::stop) << replay << " did not reach an exit";
    EXPECT_EQ(played.deaths, 0);
    ASSERT_NE(LevelClear::instance, nullptr);
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(level));
}

// A clean run to the finish within the reward time: three stars, the best time, the next level
// opened, no blue star.
inline void expectCleanFinish(int level) {
    using state::PreferenceStore;
    ASSERT_NE(LevelClear::instance, nullptr);
    EXPECT_EQ(LevelClear::instance->starsCount, 3);
    float reward = clockSeconds(LoadLevel::RewardTime);
    EXPECT_GT(reward, 0);
    EXPECT_LE(Timer::t, reward);
    EXPECT_EQ(PreferenceStore::GetInt(levelKey(level, "stars")), 3);
    EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 3);
    EXPECT_EQ(PreferenceStore::GetInt(levelKey(level + 1)), 1);
    EXPECT_NEAR(clockSeconds(PreferenceStore::GetString(levelKey(level, "besttime"))), Timer::t, 0.011);
    EXPECT_EQ(PreferenceStore::GetInt(levelKey(level, "bluestar")), 0);
}

// A run out through the secret blue-star gate: the blue star and its total saved, no stars, no
// best time, no next level.
inline void expectBlueStarExit(int level) {
    using state::PreferenceStore;
    EXPECT_EQ(PreferenceStore::GetInt(levelKey(level, "bluestar")), 1);
    EXPECT_EQ(PreferenceStore::GetInt("totalBlue"), 1);
    EXPECT_EQ(PreferenceStore::GetInt(levelKey(level, "stars")), 0);
    EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 0);
    EXPECT_EQ(PreferenceStore::GetInt(levelKey(level + 1)), 0);
    EXPECT_FALSE(PreferenceStore::HasKey(levelKey(level, "besttime")));
}

}  // namespace test
