// The ruins and caves levels can be finished: each level's recorded replays play headless, a
// clean run to the finish within the reward time without a death (three stars, the best time,
// the next level opened), and a run out through the secret blue-star gate (the blue star and
// its total saved, no stars, no best time, no next level).
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "flow/LevelClear.h"
#include "flow/MapScene.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/interface/ScrollRect.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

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

// "MM:SS:hh" in seconds.
float seconds(const std::string& text) {
    int m = 0, s = 0, h = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &m, &s, &h), 3) << text;
    return m * 60.0f + s + h / 100.0f;
}

class RuinsLevel : public ::testing::TestWithParam<RuinsRun> {
protected:
    void SetUp() override {
        eng::log::setEcho(false);
        // Statics that outlive scenes: start as a fresh run of the game would.
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
    }
    std::unique_ptr<eng::Engine> engine;
};

TEST_P(RuinsLevel, ReplayReachesItsExitAndSavesWhatThatExitEarns) {
    const RuinsRun& run = GetParam();
    eng::EngineConfig cfg = test::headlessConfig();
    cfg.replayPath = (test::contentDir() / "replays" / run.replay()).string();
    engine = std::make_unique<eng::Engine>(cfg);
    ASSERT_TRUE(engine->loadSceneNow(key(run.level))) << engine->lastContentError();
    int deaths = 0, frames = 0;
    bool wasRespawning = false;
    // The cave echo: how loud it got, and how quiet the level's own sound got meanwhile.
    float loudestEcho = 0, quietestBackground = 1;
    while (!engine->quitRequested() && frames < 60 * 180) {
        engine->frame(engine->config().frameTime);
        ++frames;
        PlayerController* hero = PlayerController::instance;
        LevelManager* lm = hero ? hero->levelManager() : nullptr;
        if (!lm) continue;
        if (lm->respawning && !wasRespawning) ++deaths;
        wasRespawning = lm->respawning;
        if (eng::SoundSource* echo = hero->caveSound(); echo && echo->isPlaying()) loudestEcho = std::max(loudestEcho, echo->volume);
        if (eng::SoundSource* bg = hero->backgroundSound(); bg && hero->startVolume() > 0)
            quietestBackground = std::min(quietestBackground, bg->volume / hero->startVolume());
    }
    EXPECT_FALSE(engine->service<eng::Input>()->replayFailed());
    ASSERT_TRUE(Timer::stop) << run.replay() << " did not reach an exit";
    EXPECT_EQ(deaths, 0);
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
