// The volcano levels can be finished: each level's recorded replays play headless, a clean run
// to the finish within the reward time without a death (three stars, the best time, the next
// level opened), and a run out through the secret blue-star gate (the blue star and its total
// saved, no stars, no best time, no next level). Both outrun the level's fire chase.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "enemies/FireBall.h"
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "flow/MapScene.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/input/Input.h"
#include "platform/interface/ScrollRect.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using state::PreferenceStore;

namespace {

enum class Exit { Finish, BlueStar };

struct VolcanoRun {
    int level;
    Exit exit;
    int story;   // the story paper the level hides
    bool paper;  // the run picks it up
    std::string replay() const { return "Level" + std::to_string(level) + (exit == Exit::Finish ? "-clean" : "-blue") + ".replay"; }
};

void PrintTo(const VolcanoRun& run, std::ostream* os) { *os << run.replay(); }

std::string key(int level, const std::string& suffix = "") { return "Level" + std::to_string(level) + suffix; }

// "MM:SS:hh" in seconds.
float seconds(const std::string& text) {
    int m = 0, s = 0, h = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &m, &s, &h), 3) << text;
    return m * 60.0f + s + h / 100.0f;
}

class VolcanoLevel : public ::testing::TestWithParam<VolcanoRun> {
protected:
    void SetUp() override {
        eng::log::setEcho(false);
        // Statics that outlive scenes: start as a fresh run of the game would.
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
    }
    std::unique_ptr<eng::Engine> engine;
};

TEST_P(VolcanoLevel, ReplayOutrunsTheFireAndSavesWhatItsExitEarns) {
    const VolcanoRun& run = GetParam();
    eng::EngineConfig cfg = test::headlessConfig();
    cfg.replayPath = (test::contentDir() / "replays" / run.replay()).string();
    engine = std::make_unique<eng::Engine>(cfg);
    ASSERT_TRUE(engine->loadSceneNow(key(run.level))) << engine->lastContentError();
    int deaths = 0, frames = 0;
    bool wasRespawning = false, chased = false, chaseEnded = false;
    while (!engine->quitRequested() && frames < 60 * 180) {
        engine->frame(engine->config().frameTime);
        ++frames;
        PlayerController* hero = PlayerController::instance;
        LevelManager* lm = hero ? hero->levelManager() : nullptr;
        if (!lm) continue;
        if (lm->respawning && !wasRespawning) ++deaths;
        wasRespawning = lm->respawning;
        // The chase: the ball rolled after the hero, and later stood out at the extinguish point.
        if (FireBall* fire = FireBall::instance) {
            if (fire->shouldStart) chased = true;
            if (chased && !fire->shouldStart && fire->glowBall && !fire->glowBall->activeSelf()) chaseEnded = true;
        }
    }
    EXPECT_FALSE(engine->service<eng::Input>()->replayFailed());
    ASSERT_TRUE(Timer::stop) << run.replay() << " did not reach an exit";
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(chased) << "the fire chase never started";
    EXPECT_TRUE(chaseEnded) << "the fireball never went out";
    ASSERT_NE(FireBall::instance, nullptr);
    EXPECT_TRUE(FireBall::instance->cleared) << "the checkpoint past the chase marks it cleared";
    ASSERT_NE(LevelClear::instance, nullptr);
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(run.level));

    EXPECT_EQ(PreferenceStore::GetInt("story" + std::to_string(run.story)), run.paper ? 1 : 0);
    if (run.exit == Exit::Finish) {
        EXPECT_EQ(LevelClear::instance->starsCount, 3);
        float reward = seconds(LoadLevel::RewardTime);
        EXPECT_GT(reward, 0);
        EXPECT_LE(Timer::t, reward);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level, "stars")), 3);
        EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 3);
        EXPECT_EQ(PreferenceStore::GetInt(key(run.level + 1)), 1);
        EXPECT_NEAR(seconds(PreferenceStore::GetString(key(run.level, "besttime"))), Timer::t, 0.011);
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
                         ::testing::Values(VolcanoRun{13, Exit::Finish, 11, false}, VolcanoRun{13, Exit::BlueStar, 11, true}),
                         [](const ::testing::TestParamInfo<VolcanoRun>& info) {
                             return key(info.param.level) + (info.param.exit == Exit::Finish ? "Clean" : "BlueStar");
                         });

}  // namespace
