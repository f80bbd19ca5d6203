// The fortress levels can be finished: each level's recorded replays play headless, a clean run
// to the finish within the reward time without a death (three stars, the best time, the next
// level opened), and a run out through the secret blue-star gate past the level's story paper
// (the blue star and its total saved, no stars, no best time, no next level).
#include <ostream>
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

enum class Exit { Finish, BlueStar };

struct FortressRun {
    int level;
    Exit exit;
    int story;   // the story paper the level hides
    bool paper;  // the run picks it up
    std::string replay() const { return "Level" + std::to_string(level) + (exit == Exit::Finish ? "-clean" : "-blue") + ".replay"; }
};

void PrintTo(const FortressRun& run, std::ostream* os) { *os << run.replay(); }

std::string key(int level, const std::string& suffix = "") { return "Level" + std::to_string(level) + suffix; }

using test::clockSeconds;

class FortressLevel : public ::testing::TestWithParam<FortressRun> {};

TEST_P(FortressLevel, ReplayReachesItsExitAndSavesWhatItEarns) {
    const FortressRun& run = GetParam();
    test::LevelReplay played = test::playLevelReplay(key(run.level), run.replay(), test::headlessConfig(), 60 * 180);
    ASSERT_TRUE(played.loaded);
    ASSERT_TRUE(Timer::stop) << run.replay() << " did not reach an exit";
    EXPECT_EQ(played.deaths, 0);
    ASSERT_NE(LevelClear::instance, nullptr);
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(run.level));

    EXPECT_EQ(PreferenceStore::GetInt("story" + std::to_string(run.story)), run.paper ? 1 : 0);
    if (run.exit == Exit::Finish) {
        EXPECT_EQ(LevelClear::instance->starsCount, 3);
        float reward = clockSeconds(LoadLevel::RewardTime);
        EXPECT_GT(reward, 0);
        EXPECT_LE(Timer::t, reward);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level, "stars")), 3);
        EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 3);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level + 1)), 1);
        EXPECT_NEAR(clockSeconds(PreferenceStore::GetString(key(run.level, "besttime"))), Timer::t, 0.011);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level, "bluestar")), 0);
    } else {
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level, "bluestar")), 1);
        EXPECT_EQ(PreferenceStore::GetInt("totalBlue"), 1);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level, "stars")), 0);
        EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 0);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level + 1)), 0);
        EXPECT_FALSE(PreferenceStore::HasKey(key(run.level, "besttime")));
    }
}

// One row per replay: add a level's clean and blue runs here.
INSTANTIATE_TEST_SUITE_P(Replays, FortressLevel,
                         ::testing::Values(FortressRun{23, Exit::Finish, 20, false},
                                           FortressRun{23, Exit::BlueStar, 20, true},
                                           FortressRun{24, Exit::Finish, 21, false},
                                           FortressRun{24, Exit::BlueStar, 21, true},
                                           FortressRun{25, Exit::Finish, 22, false},
                                           FortressRun{25, Exit::BlueStar, 22, true}),
                         [](const ::testing::TestParamInfo<FortressRun>& info) {
                             return key(info.param.level) + (info.param.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

}  // namespace
