// The ruins and caves levels can be finished: each level's recorded replays play headless, a
// clean run to the finish within the reward time without a death (three stars, the best time,
// the next level opened), and a run out through the secret blue-star gate (the blue star and
// its total saved, no stars, no best time, no next level).
#include <algorithm>
#include <ostream>
#include <string>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/audio/SoundSource.h"
#include "state/PreferenceStore.h"
#include "support/LevelReplay.h"

using state::PreferenceStore;

namespace {

enum class Exit { Finish, BlueStar };

struct RuinsRun {
    int level;
    Exit exit;
    bool paper;  // the run picks up the level's story paper (story one before the level's number)
    bool cave;   // the run walks through a cave
    std::string replay() const { return "Level" + std::to_string(level) + (exit == Exit::Finish ? "-clean" : "-blue") + ".replay"; }
};

std::string key(int level, const std::string& suffix = "") { return "Level" + std::to_string(level) + suffix; }

void PrintTo(const RuinsRun& run, std::ostream* os) { *os << run.replay(); }

using test::clockSeconds;

class RuinsLevel : public ::testing::TestWithParam<RuinsRun> {};

TEST_P(RuinsLevel, ReplayReachesItsExitAndSavesWhatThatExitEarns) {
    const RuinsRun& run = GetParam();
    // The cave echo: how loud it got, and how quiet the level's own sound got meanwhile.
    float loudestEcho = 0, quietestBackground = 1;
    test::LevelReplay played = test::playLevelReplay(key(run.level), run.replay(), test::headlessConfig(), 60 * 180,
                                                     [&](PlayerController& hero) {
        if (eng::SoundSource* echo = hero.caveSound(); echo && echo->isPlaying()) loudestEcho = std::max(loudestEcho, echo->volume);
        if (eng::SoundSource* bg = hero.backgroundSound(); bg && hero.startVolume() > 0)
            quietestBackground = std::min(quietestBackground, bg->volume / hero.startVolume());
    });
    ASSERT_TRUE(played.loaded);
    ASSERT_TRUE(Timer::stop) << run.replay() << " did not reach an exit";
    EXPECT_EQ(played.deaths, 0);
    ASSERT_NE(LevelClear::instance, nullptr);
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(run.level));
    // Inside a cave its echo takes over from the level's own sound; outside the echo stays silent.
    if (run.cave) {
        EXPECT_GT(loudestEcho, 0.9f);
        EXPECT_LT(quietestBackground, 0.1f);
    } else {
        EXPECT_EQ(loudestEcho, 0.0f);
        EXPECT_GT(quietestBackground, 0.9f);
    }

    EXPECT_EQ(PreferenceStore::GetInt("story" + std::to_string(run.level - 1)), run.paper ? 1 : 0);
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

INSTANTIATE_TEST_SUITE_P(Replays, RuinsLevel,
                         ::testing::Values(RuinsRun{7, Exit::Finish, false, true}, RuinsRun{7, Exit::BlueStar, true, true},
                                           RuinsRun{8, Exit::Finish, false, true}, RuinsRun{8, Exit::BlueStar, true, true},
                                           RuinsRun{9, Exit::Finish, false, true}, RuinsRun{9, Exit::BlueStar, true, false},
                                           RuinsRun{10, Exit::Finish, true, true}, RuinsRun{10, Exit::BlueStar, false, false},
                                           RuinsRun{11, Exit::Finish, false, true}, RuinsRun{11, Exit::BlueStar, true, false}),
                         [](const ::testing::TestParamInfo<RuinsRun>& info) {
                             return key(info.param.level) + (info.param.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

}  // namespace
