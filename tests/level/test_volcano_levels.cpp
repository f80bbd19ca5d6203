// The volcano levels can be finished: each level's recorded replays play headless, a clean run
// to the finish within the reward time without a death (three stars, the best time, the next
// level opened), and a run out through the secret blue-star gate (the blue star and its total
// saved, no stars, no best time, no next level). In a level with a fire chase both outrun it.
#include <algorithm>
#include <ostream>
#include <string>

#include "enemies/FireBall.h"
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

struct VolcanoRun {
    int level;
    Exit exit;
    int story;   // the story paper the level hides
    bool paper;  // the run picks it up
    bool chase;  // the level has a fire chase
    std::string replay() const { return "Level" + std::to_string(level) + (exit == Exit::Finish ? "-clean" : "-blue") + ".replay"; }
};

void PrintTo(const VolcanoRun& run, std::ostream* os) { *os << run.replay(); }

std::string key(int level, const std::string& suffix = "") { return "Level" + std::to_string(level) + suffix; }

using test::clockSeconds;

class VolcanoLevel : public ::testing::TestWithParam<VolcanoRun> {};

TEST_P(VolcanoLevel, ReplayOutrunsTheFireAndSavesWhatItsExitEarns) {
    const VolcanoRun& run = GetParam();
    bool chased = false, chaseEnded = false;
    test::LevelReplay played = test::playLevelReplay(key(run.level), run.replay(), test::headlessConfig(), 60 * 180,
                                                     [&](PlayerController&) {
        // The chase: the ball rolled after the hero, and later stood out at the extinguish point.
        if (FireBall* fire = FireBall::instance) {
            if (fire->shouldStart) chased = true;
            if (chased && !fire->shouldStart && fire->glowBall && !fire->glowBall->activeSelf()) chaseEnded = true;
        }
    });
    ASSERT_TRUE(played.loaded);
    ASSERT_TRUE(Timer::stop) << run.replay() << " did not reach an exit";
    EXPECT_EQ(played.deaths, 0);
    if (run.chase) {
        EXPECT_TRUE(chased) << "the fire chase never started";
        EXPECT_TRUE(chaseEnded) << "the fireball never went out";
        ASSERT_NE(FireBall::instance, nullptr);
        EXPECT_TRUE(FireBall::instance->cleared) << "the checkpoint past the chase marks it cleared";
    } else {
        EXPECT_EQ(FireBall::instance, nullptr) << "a level without a chase has no fireball";
    }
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

INSTANTIATE_TEST_SUITE_P(Replays, VolcanoLevel,
                         ::testing::Values(VolcanoRun{13, Exit::Finish, 11, false, true}, VolcanoRun{13, Exit::BlueStar, 11, true, true},
                                           VolcanoRun{14, Exit::Finish, 12, false, false}, VolcanoRun{14, Exit::BlueStar, 12, true, false},
                                           VolcanoRun{15, Exit::Finish, 13, false, true}, VolcanoRun{15, Exit::BlueStar, 13, true, true}),
                         [](const ::testing::TestParamInfo<VolcanoRun>& info) {
                             return key(info.param.level) + (info.param.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

}  // namespace
