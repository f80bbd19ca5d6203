// The jungle levels can be finished both ways: each level's recorded clean run reaches the finish
// without a death inside its reward time for three stars, and its blue-star run finds the story
// paper and leaves by the secret exit. Each is played headless from its replay, and what the
// player keeps is read back from the saved progress. (The first level's clean and death runs
// have their own test.)
#include <algorithm>
#include <cstdio>
#include <string>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/input/Input.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using state::PreferenceStore;

namespace {

struct JungleRun {
    int level;
    const char* replay;
    bool blueStar;  // leaves by the secret exit rather than the finish
};

void PrintTo(const JungleRun& r, std::ostream* os) { *os << r.replay; }

const JungleRun kRuns[] = {
    {1, "Level1-blue.replay", true},
    {2, "Level2-clean.replay", false},
    {2, "Level2-blue.replay", true},
    {3, "Level3-clean.replay", false},
    {3, "Level3-blue.replay", true},
    {4, "Level4-clean.replay", false},
    {4, "Level4-blue.replay", true},
    {5, "Level5-clean.replay", false},
    {5, "Level5-blue.replay", true},
};

// "MM:SS:hh" in seconds.
float seconds(const std::string& text) {
    int m = 0, s = 0, h = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &m, &s, &h), 3) << text;
    return m * 60.0f + s + h / 100.0f;
}

struct JungleReplay : ::testing::TestWithParam<JungleRun> {
    void SetUp() override {
        eng::log::setEcho(false);
        // Statics that outlive scenes: start as a fresh run of the game would.
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
    }
    std::unique_ptr<eng::Engine> engine;
};

TEST_P(JungleReplay, PlaysToItsExitAndKeepsWhatItEarned) {
    const JungleRun& r = GetParam();
    const std::string key = "Level" + std::to_string(r.level);
    eng::EngineConfig cfg = test::headlessConfig();
    cfg.replayPath = (test::contentDir() / "replays" / r.replay).string();
    engine = std::make_unique<eng::Engine>(cfg);
    ASSERT_TRUE(engine->loadSceneNow(key)) << engine->lastContentError();
    int deaths = 0, frames = 0;
    bool wasRespawning = false;
    while (!engine->quitRequested() && frames < 60 * 180) {
        engine->frame(engine->config().frameTime);
        ++frames;
        PlayerController* hero = PlayerController::instance;
        LevelManager* lm = hero ? hero->levelManager() : nullptr;
        if (!lm) continue;
        if (lm->respawning && !wasRespawning) ++deaths;
        wasRespawning = lm->respawning;
    }
    EXPECT_FALSE(engine->service<eng::Input>()->replayFailed());
    EXPECT_EQ(deaths, 0);
    ASSERT_TRUE(Timer::stop) << "the run never reached an exit";
    ASSERT_NE(LevelClear::instance, nullptr);
    eng::Node& results = LevelClear::instance->node();
    const std::string next = "Level" + std::to_string(r.level + 1);
    if (!r.blueStar) {
        EXPECT_EQ(LevelClear::instance->starsCount, 3);
        EXPECT_TRUE(results.child(1)->activeSelf()) << "the results panel is on screen";
        EXPECT_LE(Timer::t, seconds(LoadLevel::RewardTime));
        EXPECT_EQ(PreferenceStore::GetInt(key + "stars"), 3);
        EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 3);
        EXPECT_EQ(PreferenceStore::GetInt(next), 1) << "the clear opens the next level";
        EXPECT_NEAR(seconds(PreferenceStore::GetString(key + "besttime")), Timer::t, 0.011);
        EXPECT_EQ(PreferenceStore::GetInt(key + "bluestar"), 0);
    } else {
        EXPECT_TRUE(results.child(2)->activeSelf()) << "the blue-star panel is on screen";
        EXPECT_EQ(PreferenceStore::GetInt(key + "bluestar"), 1);
        EXPECT_EQ(PreferenceStore::GetInt("totalBlue"), 1);
        EXPECT_EQ(PreferenceStore::GetInt("story" + std::to_string(r.level)), 1) << "the story paper on the way";
        // The secret exit earns the blue star only: no stars, no best time, no next level.
        EXPECT_EQ(PreferenceStore::GetInt(key + "stars"), 0);
        EXPECT_EQ(PreferenceStore::GetInt(next), 0);
        EXPECT_EQ(PreferenceStore::GetString(key + "besttime", "none"), "none");
    }
}

INSTANTIATE_TEST_SUITE_P(Jungle, JungleReplay, ::testing::ValuesIn(kRuns), [](const ::testing::TestParamInfo<JungleRun>& info) {
    std::string name = info.param.replay;
    name = name.substr(0, name.find('.'));
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
});

}  // namespace
