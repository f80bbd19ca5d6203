// The first level can be finished: its recorded replays play headless to the results, a clean
// run without a death inside the reward time, and a run that dies once past the checkpoint and
// comes back there.
#include <cmath>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/input/Input.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

namespace {

struct ReplayRun {
    int deaths = 0;
    int frames = 0;
    float lowestHealthSeen = 99;
    std::vector<eng::Vec3> respawnedAt;  // where the hero stood on its first frame back
    bool cleared = false;
    float finalTime = -1;
    int stars = 0;
};

class Level1Replay : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::setEcho(false);
        // Statics that outlive scenes: start as a fresh run of the game would.
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
    }

    ReplayRun play(const std::string& replay) {
        eng::EngineConfig cfg = test::headlessConfig();
        cfg.replayPath = (test::contentDir() / "replays" / replay).string();
        engine = std::make_unique<eng::Engine>(cfg);
        EXPECT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
        ReplayRun run;
        eng::Input* input = engine->service<eng::Input>();
        bool wasDown = false;
        bool wasRespawning = false;
        while (!engine->quitRequested() && run.frames < 60 * 180) {
            engine->frame(engine->config().frameTime);
            ++run.frames;
            PlayerController* hero = PlayerController::instance;
            if (!hero) continue;
            LevelManager* lm = hero->levelManager();
            if (!lm) continue;
            if (hero->node().activeInHierarchy()) run.lowestHealthSeen = std::min(run.lowestHealthSeen, float(lm->healthCount));
            if (lm->respawning && !wasRespawning) ++run.deaths;
            bool down = !hero->node().activeInHierarchy();
            if (wasDown && !down) run.respawnedAt.push_back(hero->node().position());
            wasDown = down;
            wasRespawning = lm->respawning;
        }
        EXPECT_FALSE(input->replayFailed());
        if (LevelClear::instance) run.stars = LevelClear::instance->starsCount;
        run.cleared = Timer::stop && run.stars > 0;
        run.finalTime = Timer::t;
        return run;
    }

    std::unique_ptr<eng::Engine> engine;
};

// "MM:SS:hh" in seconds.
float seconds(const std::string& text) {
    int m = 0, s = 0, h = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &m, &s, &h), 3) << text;
    return m * 60.0f + s + h / 100.0f;
}

TEST_F(Level1Replay, CleanRunFinishesWithoutADeathInsideTheRewardTime) {
    ReplayRun run = play("Level1-clean.replay");
    EXPECT_TRUE(run.cleared);
    EXPECT_EQ(run.deaths, 0);
    EXPECT_GE(run.lowestHealthSeen, 1);
    EXPECT_EQ(run.stars, 3);
    float reward = seconds(LoadLevel::RewardTime);
    EXPECT_GT(reward, 0);
    EXPECT_LE(run.finalTime, reward);
    // The clear was saved: stars, a best time, and the next level opened.
    EXPECT_EQ(state::PreferenceStore::GetInt("Level1stars"), 3);
    EXPECT_EQ(state::PreferenceStore::GetInt("Level2"), 1);
    EXPECT_NEAR(seconds(state::PreferenceStore::GetString("Level1besttime")), run.finalTime, 0.011);
    // The story paper at the foot of the ledge, a few steps past the lift, was picked up.
    EXPECT_EQ(state::PreferenceStore::GetInt("story1"), 1);
}

TEST_F(Level1Replay, RunThatDiesPastTheCheckpointComesBackThereAndFinishes) {
    ReplayRun run = play("Level1-death.replay");
    EXPECT_TRUE(run.cleared);
    EXPECT_EQ(run.deaths, 1);
    ASSERT_EQ(run.respawnedAt.size(), 1u);
    eng::Node* flag = engine->find("Checkpoint", true);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->tag, "CheckpointPassed");
    EXPECT_NEAR(run.respawnedAt[0].x, flag->position().x, 0.05);
    EXPECT_NEAR(run.respawnedAt[0].y, flag->position().y, 0.05);
    // Past the checkpoint a death keeps the clock running: the time is the whole run's.
    EXPECT_GT(run.finalTime, 0);
    EXPECT_GE(run.stars, 1);
}

}  // namespace
