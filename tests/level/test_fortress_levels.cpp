// The fortress levels can be finished: each level's recorded replays play headless, a clean run
// to the finish within the reward time without a death (three stars, the best time, the next
// level opened), and a run out through the secret blue-star gate past the level's story paper
// (the blue star and its total saved, no stars, no best time, no next level).
#include <ostream>
#include <string>

#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "state/PreferenceStore.h"
#include "support/LevelExits.h"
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

using test::levelKey;

class FortressLevel : public ::testing::TestWithParam<FortressRun> {};

TEST_P(FortressLevel, ReplayReachesItsExitAndSavesWhatItEarns) {
    const FortressRun& run = GetParam();
    test::LevelReplay played = test::playLevelReplay(levelKey(run.level), run.replay(), test::headlessConfig(), 60 * 180);
    ASSERT_NO_FATAL_FAILURE(test::expectReachedExit(played, run.level, run.replay()));

    EXPECT_EQ(PreferenceStore::GetInt("story" + std::to_string(run.story)), run.paper ? 1 : 0);
    if (run.exit == Exit::Finish) {
        ASSERT_NO_FATAL_FAILURE(test::expectCleanFinish(run.level));
    } else {
        test::expectBlueStarExit(run.level);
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
                             return levelKey(info.param.level) + (info.param.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

}  // namespace
