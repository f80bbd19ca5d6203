// The volcano levels can be finished: each level's recorded replays play headless, a clean run
// to the finish within the reward time without a death (three stars, the best time, the next
// level opened), and a run out through the secret blue-star gate (the blue star and its total
// saved, no stars, no best time, no next level). In a level with a fire chase both outrun it.
// Level 17 hides the one level stone; a third run fetches it before the finish.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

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
    int story;           // the story paper the level hides
    bool paper;          // the run picks it up
    bool chase;          // the level has a fire chase
    bool stone = false;  // the run takes the level stone on its way to the finish
    std::string run() const { return stone ? "stone" : exit == Exit::Finish ? "clean" : "blue"; }
    std::string replay() const { return "Level" + std::to_string(level) + "-" + run() + ".replay"; }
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
    // The stone counts towards the progress panel's stones and marks the level stone found.
    EXPECT_EQ(PreferenceStore::GetInt("LevelStone"), run.stone ? 1 : 0);
    EXPECT_EQ(PreferenceStore::GetInt("VarooStones"), run.stone ? 1 : 0);
    if (run.stone) {
        // Slower than the clean run, but a finish: stars, the best time and the next level.
        EXPECT_GE(LevelClear::instance->starsCount, 1);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level + 1)), 1);
        EXPECT_NEAR(clockSeconds(PreferenceStore::GetString(key(run.level, "besttime"))), Timer::t, 0.011);
        // Found once, it is gone from the level the next time it is played.
        ASSERT_TRUE(played.engine->loadSceneNow(key(run.level))) << played.engine->lastContentError();
        played.engine->frame(played.engine->config().frameTime);
        EXPECT_EQ(played.engine->findWithTag("VarooStone"), nullptr);
    } else if (run.exit == Exit::Finish) {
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
                                           VolcanoRun{15, Exit::Finish, 13, false, true}, VolcanoRun{15, Exit::BlueStar, 13, true, true},
                                           VolcanoRun{16, Exit::Finish, 14, false, false}, VolcanoRun{16, Exit::BlueStar, 14, true, false},
                                           VolcanoRun{17, Exit::Finish, 15, false, true}, VolcanoRun{17, Exit::BlueStar, 15, true, true},
                                           VolcanoRun{17, Exit::Finish, 15, false, true, true}),
                         [](const ::testing::TestParamInfo<VolcanoRun>& info) {
                             const VolcanoRun& r = info.param;
                             return key(r.level) + (r.stone ? "Stone" : r.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

// The one level stone of the game lies in Level 17 and nowhere else.
TEST(LevelStone, OnlyLevel17HoldsIt) {
    std::map<std::string, int> stones;
    for (const auto& entry : std::filesystem::directory_iterator(test::contentDir() / "levels")) {
        if (entry.path().extension() != ".tmj") continue;
        nlohmann::json map = nlohmann::json::parse(std::ifstream(entry.path()));
        std::function<void(const nlohmann::json&)> count = [&](const nlohmann::json& layers) {
            for (const auto& layer : layers) {
                if (layer.contains("layers")) count(layer["layers"]);
                for (const auto& o : layer.value("objects", nlohmann::json::array()))
                    if (o.value("template", "").ends_with("templates/Stone.tj") || o.value("type", "") == "Pickups/Stone")
                        ++stones[entry.path().stem().string()];
            }
        };
        count(map["layers"]);
    }
    EXPECT_EQ(stones, (std::map<std::string, int>{{"Level17", 1}}));
}

}  // namespace
