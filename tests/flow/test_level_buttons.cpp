// Each built level is reached from its map button once its area and the level are open: the map
// scrolled as a player would until the button is well inside the screen, the level menu shows the
// level's number and reward time (a boss level's menu its boss's picture and name), and Play
// brings the level itself on screen, not a black one.
#include "flow/LevelStateHandler.h"
#include "flow/LevelRewardTimes.h"
#include "MapScene.h"
#include "level/PlayerController.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/Text.h"
#include "state/PreferenceStore.h"

using state::PreferenceStore;

namespace {

// The area a level belongs to: jungle 1-6, ruins 7-12, volcano 13-17, snow peaks 18-22, fortress.
int areaOf(int n) { return n <= 6 ? 1 : n <= 12 ? 2 : n <= 17 ? 3 : n <= 22 ? 4 : 5; }

struct ButtonScene : test::MapScene {
    // Opens the map with the level's area and the level open, scrolled until its button is well
    // inside the screen.
    void openAt(int n) {
        PreferenceStore::SetInt("unlockedAreas", areaOf(n));
        PreferenceStore::SetInt("Level" + std::to_string(n), 1);
        open();
        ASSERT_NE(at(level(n)), nullptr);
        EXPECT_EQ(at(level(n))->get<LevelStateHandler>()->shown(), LevelStateHandler::Shown::Open);
        auto* scroll = at("MapCanvas/Scroll")->get<eng::ScrollRect>();
        bool shown = false;
        for (int i = 0; i <= 10 && !shown; ++i)
            for (int j = 0; j <= 10 && !shown; ++j) {
                scroll->setNormalizedPosition({i / 10.0f, j / 10.0f});
                step(2);
                eng::Rect r = at(level(n))->get<eng::UIRect>()->screenRect();
                const eng::EngineConfig& screen = engine->config();
                shown = r.x > 150 && r.x + r.w < screen.width - 150 && r.y > 150 && r.y + r.h < screen.height - 150;
            }
        ASSERT_TRUE(shown) << "no scroll position shows " << level(n);
    }
    // After Play: the level's scene runs with its screen open.
    void expectOnScreen(int n) {
        runFor(1.0);
        ASSERT_EQ(engine->activeScene()->name(), "Level" + std::to_string(n));
        EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(n));
        runFor(1.0);
        eng::Node* screen = nullptr;
        for (eng::Animator* a : engine->findAll<eng::Animator>())
            if (a->node().name == "ScreenTransition") screen = &a->node();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->get<eng::Animator>()->currentStateName(), "Open") << "the level is on screen, not a black one";
        EXPECT_NE(PlayerController::instance, nullptr);
        EXPECT_TRUE(engine->lastContentError().empty()) << engine->lastContentError();
    }
};

struct LevelButton : ButtonScene, ::testing::WithParamInterface<int> {};

TEST_P(LevelButton, PlayOpensTheLevelOnScreen) {
    const int n = GetParam();
    openAt(n);
    if (HasFatalFailure()) return;
    tap(level(n));
    step(30);
    eng::Text* label = at("MenuCanvas/LevelMenu/Window/Label")->get<eng::Text>();
    EXPECT_EQ(label->text, "Level " + std::to_string(n));
    ASSERT_NE(LevelRewardTimes::instance, nullptr);
    EXPECT_EQ(LoadLevel::RewardTime, LevelRewardTimes::instance->GetRewardTime(n));
    EXPECT_NE(LoadLevel::RewardTime, "Not Added");
    tap("MenuCanvas/LevelMenu/Window/Play");
    expectOnScreen(n);
}

INSTANTIATE_TEST_SUITE_P(Built, LevelButton, ::testing::Values(2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The boss levels' buttons and their boss menu are pressed in test_world_map.cpp (BossMenu).

}  // namespace
