// Each jungle level is reached from its map button once it is open: the level menu shows its
// number and reward time, and Play brings the level itself on screen, not a black one.
#include "flow/LevelStateHandler.h"
#include "flow/LevelRewardTimes.h"
#include "MapScene.h"
#include "platform/interface/Text.h"
#include "state/PreferenceStore.h"

using state::PreferenceStore;

namespace {

struct JungleButton : test::MapScene, ::testing::WithParamInterface<int> {};

TEST_P(JungleButton, PlayOpensTheLevelOnScreen) {
    const int n = GetParam();
    const std::string scene = "Level" + std::to_string(n);
    PreferenceStore::SetInt("unlockedAreas", 1);
    PreferenceStore::SetInt(scene, 1);
    open();
    ASSERT_NE(at(level(n)), nullptr);
    EXPECT_EQ(at(level(n))->get<LevelStateHandler>()->shown(), LevelStateHandler::Shown::Open);
    tap(level(n));
    step(30);
    eng::Text* label = at("MenuCanvas/LevelMenu/Window/Label")->get<eng::Text>();
    EXPECT_EQ(label->text, "Level " + std::to_string(n));
    ASSERT_NE(LevelRewardTimes::instance, nullptr);
    EXPECT_EQ(LoadLevel::RewardTime, LevelRewardTimes::instance->GetRewardTime(n));
    EXPECT_NE(LoadLevel::RewardTime, "Not Added");
    tap("MenuCanvas/LevelMenu/Window/Play");
    runFor(1.0);
    ASSERT_EQ(engine->activeScene()->name(), scene);
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(n));
    runFor(1.0);
    eng::Node* screen = nullptr;
    for (eng::Animator* a : engine->findAll<eng::Animator>())
        if (a->node().name == "ScreenTransition") screen = &a->node();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->get<eng::Animator>()->currentStateName(), "Open") << "the level is on screen, not a black one";
}

INSTANTIATE_TEST_SUITE_P(Jungle, JungleButton, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
