// The snow-peak levels can be finished: each level's recorded replays play headless, a clean run
// to the finish within the reward time without a death (three stars, the best time, the next
// level opened), and a run out through the secret blue-star gate (the blue star and its total
// saved, no stars, no best time, no next level). On the way each run rides the level's slides
// with the controls dead, sets off its icicles and gets past its crushers unhurt by them.
#include <ostream>
#include <string>

#include "enemies/Crush.h"
#include "enemies/IcicleController.h"
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "state/PreferenceStore.h"
#include "support/LevelReplay.h"

using state::PreferenceStore;

namespace {

enum class Exit { Finish, BlueStar };

struct SnowRun {
    int level;
    Exit exit;
    int story;     // the story paper the level hides
    bool paper;    // the run picks it up
    int icicles;   // icicle groups the run sets off, at least
    int crushers;  // crushers the run gets past
    std::string replay() const { return "Level" + std::to_string(level) + (exit == Exit::Finish ? "-clean" : "-blue") + ".replay"; }
};

void PrintTo(const SnowRun& run, std::ostream* os) { *os << run.replay(); }

std::string key(int level, const std::string& suffix = "") { return "Level" + std::to_string(level) + suffix; }

using test::clockSeconds;

class SnowLevel : public ::testing::TestWithParam<SnowRun> {};

TEST_P(SnowLevel, ReplayRidesTheIceAndSavesWhatItsExitEarns) {
    const SnowRun& run = GetParam();
    bool slid = false, steeredOnIce = false;
    float heroX = 0;
    test::LevelReplay played = test::playLevelReplay(key(run.level), run.replay(), test::headlessConfig(), 60 * 180,
                                                     [&](PlayerController& hero) {
        heroX = hero.node().position().x;
        if (!hero.sliding()) return;
        slid = true;
        // On the ice only gravity moves the hero: it never stands still on a slide.
        if (auto* body = hero.node().get<eng::Body>(); body && hero.isGrounded() && body->velocity().x <= 0) steeredOnIce = true;
    });
    ASSERT_TRUE(played.loaded);
    ASSERT_TRUE(Timer::stop) << run.replay() << " did not reach an exit";
    EXPECT_EQ(played.deaths, 0);
    EXPECT_TRUE(slid) << "the run never rode a slide";
    EXPECT_FALSE(steeredOnIce) << "the hero stood or went back on a slide";

    eng::Engine& engine = *played.engine;
    int setOff = 0;
    for (IcicleController* group : engine.findAll<IcicleController>()) setOff += group->once ? 1 : 0;
    EXPECT_GE(setOff, run.icicles);
    int passed = 0;
    for (Crush* crusher : engine.findAll<Crush>()) passed += crusher->node().position().x < heroX ? 1 : 0;
    EXPECT_GE(passed, run.crushers);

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

// One row per replay; the later snow levels add theirs here.
INSTANTIATE_TEST_SUITE_P(Replays, SnowLevel,
                         ::testing::Values(SnowRun{18, Exit::Finish, 16, false, 10, 0},
                                           SnowRun{18, Exit::BlueStar, 16, true, 8, 0},
                                           SnowRun{19, Exit::Finish, 17, false, 2, 10},
                                           SnowRun{19, Exit::BlueStar, 17, true, 1, 9},
                                           SnowRun{20, Exit::Finish, 18, false, 2, 4},
                                           SnowRun{20, Exit::BlueStar, 18, true, 2, 4},
                                           SnowRun{21, Exit::Finish, 19, false, 4, 4},
                                           SnowRun{21, Exit::BlueStar, 19, true, 3, 3}),
                         [](const ::testing::TestParamInfo<SnowRun>& info) {
                             return key(info.param.level) + (info.param.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

}  // namespace
