// The ruins and caves levels can be finished: each level's recorded replays play headless, a
// clean run to the finish within the reward time without a death (three stars, the best time,
// the next level opened), and a run out through the secret blue-star gate (the blue star and
// its total saved, no stars, no best time, no next level).
#include <algorithm>
#include <ostream>
#include <string>

#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/audio/SoundSource.h"
#include "state/PreferenceStore.h"
#include "support/LevelExits.h"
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

void PrintTo(const RuinsRun& run, std::ostream* os) { *os << run.replay(); }

using test::levelKey;

class RuinsLevel : public ::testing::TestWithParam<RuinsRun> {};

TEST_P(RuinsLevel, ReplayReachesItsExitAndSavesWhatThatExitEarns) {
    const RuinsRun& run = GetParam();
    // The cave echo: how loud it got, and how quiet the level's own sound got meanwhile.
    float loudestEcho = 0, quietestBackground = 1;
    test::LevelReplay played = test::playLevelReplay(levelKey(run.level), run.replay(), test::headlessConfig(), 60 * 180,
                                                     [&](PlayerController& hero) {
        if (eng::SoundSource* echo = hero.caveSound(); echo && echo->isPlaying()) loudestEcho = std::max(loudestEcho, echo->volume);
        if (eng::SoundSource* bg = hero.backgroundSound(); bg && hero.startVolume() > 0)
            quietestBackground = std::min(quietestBackground, bg->volume / hero.startVolume());
    });
    ASSERT_NO_FATAL_FAILURE(test::expectReachedExit(played, run.level, run.replay()));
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
        ASSERT_NO_FATAL_FAILURE(test::expectCleanFinish(run.level));
    } else {
        test::expectBlueStarExit(run.level);
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, RuinsLevel,
                         ::testing::Values(RuinsRun{7, Exit::Finish, false, true}, RuinsRun{7, Exit::BlueStar, true, true},
                                           RuinsRun{8, Exit::Finish, false, true}, RuinsRun{8, Exit::BlueStar, true, true},
                                           RuinsRun{9, Exit::Finish, false, true}, RuinsRun{9, Exit::BlueStar, true, false},
                                           RuinsRun{10, Exit::Finish, true, true}, RuinsRun{10, Exit::BlueStar, false, false},
                                           RuinsRun{11, Exit::Finish, false, true}, RuinsRun{11, Exit::BlueStar, true, false}),
                         [](const ::testing::TestParamInfo<RuinsRun>& info) {
                             return levelKey(info.param.level) + (info.param.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

}  // namespace
