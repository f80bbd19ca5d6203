// The jungle levels can be finished both ways: each level's recorded clean run reaches the finish
// without a death inside its reward time for three stars, and its blue-star run finds the story
// paper and leaves by the secret exit. Each is played headless from its replay, and what the
// player keeps is read back from the saved progress. (The first level's clean and death runs
// have their own test.)
#include <algorithm>
#include <string>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "state/PreferenceStore.h"
#include "support/LevelReplay.h"

using state::PreferenceStore;

namespace {

struct JungleRun {
    int level;
    const char* replay;
    bool blueStar;  // leaves by the secret exit rather than the finish
};

void PrintTo(const JungleRun& r, std::ostream* os) { *os << r.replay; }

const JungleRun kRuns[] = {
    {1, "Level1-blue.replay", true},
    {2, "Level2-clean.replay", false},
    {2, "Level2-blue.replay", true},
    {3, "Level3-clean.replay", false},
    {3, "Level3-blue.replay", true},
    {4, "Level4-clean.replay", false},
    {4, "Level4-blue.replay", true},
    {5, "Level5-clean.replay", false},
    {5, "Level5-blue.replay", true},
};

using test::clockSeconds;

struct JungleReplay : ::testing::TestWithParam<JungleRun> {};

TEST_P(JungleReplay, PlaysToItsExitAndKeepsWhatItEarned) {
    const JungleRun& r = GetParam();
    const std::string key = "Level" + std::to_string(r.level);
    test::LevelReplay run = test::playLevelReplay(key, r.replay);
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.deaths, 0);
    ASSERT_TRUE(Timer::stop) << "the run never reached an exit";
    ASSERT_NE(LevelClear::instance, nullptr);
    eng::Node& results = LevelClear::instance->node();
    const std::string next = "Level" + std::to_string(r.level + 1);
    if (!r.blueStar) {
        EXPECT_EQ(LevelClear::instance->starsCount, 3);
        EXPECT_TRUE(results.child(1)->activeSelf()) << "the results panel is on screen";
        EXPECT_LE(Timer::t, clockSeconds(LoadLevel::RewardTime));
        EXPECT_EQ(PreferenceStore::GetInt(key + "stars"), 3);
        EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 3);
        EXPECT_EQ(PreferenceStore::GetInt(next), 1) << "the clear opens the next level";
        EXPECT_NEAR(clockSeconds(PreferenceStore::GetString(key + "besttime")), Timer::t, 0.011);
        EXPECT_EQ(PreferenceStore::GetInt(key + "bluestar"), 0);
    } else {
        EXPECT_TRUE(results.child(2)->activeSelf()) << "the blue-star panel is on screen";
        EXPECT_EQ(PreferenceStore::GetInt(key + "bluestar"), 1);
        EXPECT_EQ(PreferenceStore::GetInt("totalBlue"), 1);
        EXPECT_EQ(PreferenceStore::GetInt("story" + std::to_string(r.level)), 1) << "the story paper on the way";
        // The secret exit earns the blue star only: no stars, no best time, no next level.
        EXPECT_EQ(PreferenceStore::GetInt(key + "stars"), 0);
        EXPECT_EQ(PreferenceStore::GetInt(next), 0);
        EXPECT_EQ(PreferenceStore::GetString(key + "besttime", "none"), "none");
    }
}

INSTANTIATE_TEST_SUITE_P(Jungle, JungleReplay, ::testing::ValuesIn(kRuns), [](const ::testing::TestParamInfo<JungleRun>& info) {
    std::string name = info.param.replay;
    name = name.substr(0, name.find('.'));
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
});

}  // namespace
