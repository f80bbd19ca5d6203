// Pieces of the level flow that live inside levels: the blue-star exit gone once its star is
// earned, the hidden level stone gone once found, and the reward-time table.
#include "flow/BlueStar.h"
#include "flow/LevelRewardTimes.h"
#include "flow/LoadLevel.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using state::PreferenceStore;

namespace {

// Loads small scenes from JSON and checks which nodes and components are left after two steps.
// What remains depends on the save and on the static name of the loaded level, so both are set
// before a load, and a changed value is seen by loading the scene again. The reward table needs no
// save: its component is reached through a static instance once the scene has loaded.
const char* kBlueExit = R"({"objects": [
  {"name": "BlueFinish", "tag": "BlueStarFinish", "components": [
     {"type": "BoxCollider", "size": [1, 2], "isTrigger": true}, {"type": "SoundSource", "playOnEnable": false},
     {"type": "Animator"}],
   "children": [{"name": "Star", "components": [{"type": "BlueStar"}]}]}]})";

struct LevelFlowPieces : test::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        LoadLevel::LoadedLevelName = "Level 4";
    }
    void TearDown() override {
        // The name is static and outlives this test's engine, so it is cleared to keep Level 4 out
        // of whatever test runs next.
        LoadLevel::LoadedLevelName.clear();
        EngineFixture::TearDown();
    }
};

TEST_F(LevelFlowPieces, TheBlueStarExitStaysUntilItsStarIsEarnedThenHasNoTriggerLeft) {
    for (bool earned : {false, true}) {
        SCOPED_TRACE(earned ? "earned" : "not earned");
        PreferenceStore::SetInt("Level4bluestar", earned ? 1 : 0);
        ASSERT_TRUE(load(kBlueExit)) << engine->lastContentError();
        step(2);
        eng::Node* finish = engine->find("BlueFinish", true);
        ASSERT_NE(finish, nullptr);
        // The exit node stays in both cases. Once the star is earned its collider and sound source
        // are gone, while the animator is still attached and only disabled.
        EXPECT_EQ(finish->get<eng::Collider>() != nullptr, !earned);
        EXPECT_EQ(finish->get<eng::SoundSource>() != nullptr, !earned);
        EXPECT_EQ(finish->get<eng::Animator>()->enabled(), !earned);
        EXPECT_EQ(engine->find("BlueFinish/Star") != nullptr, !earned);
    }
}

TEST_F(LevelFlowPieces, ALevelOpenedWithoutTheMenuIsTakenForTheSecond) {
    LoadLevel::LoadedLevelName.clear();
    PreferenceStore::SetInt("Level2bluestar", 1);
    ASSERT_TRUE(load(kBlueExit)) << engine->lastContentError();
    step(2);
    // The fallback is written back to the static name, besides choosing the Level2bluestar key.
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level 2");
    EXPECT_EQ(engine->find("BlueFinish")->get<eng::Collider>(), nullptr);
}

TEST_F(LevelFlowPieces, TheHiddenStoneIsGoneOnceFound) {
    const char* scene = R"({"objects": [{"name": "Stone", "template": "Pickups/Stone"}]})";
    ASSERT_TRUE(load(scene)) << engine->lastContentError();
    step(2);
    EXPECT_NE(engine->findWithTag("VarooStone"), nullptr);
    PreferenceStore::SetInt("LevelStone", 1);
    ASSERT_TRUE(load(scene)) << engine->lastContentError();
    step(2);
    EXPECT_EQ(engine->findWithTag("VarooStone"), nullptr);
}

TEST_F(LevelFlowPieces, TheRewardTableAnswersEveryLevelAndNotAddedPastItsEnd) {
    const char* table = R"({"objects": [{"name": "T", "components": [{"type": "LevelRewardTimes", "times": [
        {"Level": "one", "Minutes": "01", "Seconds": "05", "MilliSeconds": "50"}]}]}]})";
    ASSERT_TRUE(load(table)) << engine->lastContentError();
    // An entry's place in the list gives its level: the first answers for 1, its three strings
    // joined by colons, and 2 is already past the end.
    EXPECT_EQ(LevelRewardTimes::instance->GetRewardTime(1), "01:05:50");
    EXPECT_EQ(LevelRewardTimes::instance->GetRewardTime(2), "Not Added");
    // The shipped table holds all 26 levels.
    ASSERT_TRUE(load(R"({"objects": [{"name": "T", "template": "Flow/LevelRewardTimes"}]})")) << engine->lastContentError();
    for (int n = 1; n <= 26; ++n) EXPECT_NE(LevelRewardTimes::instance->GetRewardTime(n), "Not Added") << n;
    EXPECT_EQ(LevelRewardTimes::instance->GetRewardTime(27), "Not Added");
    // An entry holding only Minutes makes the whole load fail.
    EXPECT_FALSE(load(R"({"objects": [{"name": "T", "components": [{"type": "LevelRewardTimes", "times": [
        {"Minutes": "1"}]}]}]})"));
}

}  // namespace
