// One recorded run of a player's first level, menus included: the title (language saved), the
// cover, the map with its first area unlocked, Level 1's menu, the level, its results and back
// to the map. Played headless, it leaves the saved progress a player would have.
#include "flow/LevelStateHandler.h"
#include "flow/LoadLevel.h"
#include "platform/input/Input.h"
#include "platform/interface/Image.h"
#include "platform/render/Sprite.h"
#include "presentation/monitorDone.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using state::PreferenceStore;

namespace {

TEST(JourneyReplay, FromTheTitleThroughLevelOneAndBackToTheMapWithLevelTwoOpen) {
    eng::log::setEcho(false);
    LoadLevel::LoadedLevelName.clear();
    LoadLevel::RewardTime.clear();
    monitorDone::scenetoLoad.clear();
    eng::EngineConfig cfg = test::headlessConfig();
    cfg.replayPath = (test::contentDir() / "replays" / "Journey-Level1.replay").string();
    eng::Engine engine(cfg);
    PreferenceStore::SetString("currentLanguage", "english");
    ASSERT_TRUE(engine.loadSceneNow("Title")) << engine.lastContentError();
    std::vector<std::string> scenes{"Title"};
    for (int i = 0; i < 60 * 120 && !engine.quitRequested(); ++i) {
        engine.frame(cfg.frameTime);
        std::string now = engine.activeScene() ? engine.activeScene()->name() : "";
        if (now != scenes.back()) scenes.push_back(now);
    }
    EXPECT_FALSE(engine.service<eng::Input>()->replayFailed());
    EXPECT_EQ(scenes, (std::vector<std::string>{"Title", "Map", "Level1", "Map"}));
    EXPECT_EQ(PreferenceStore::GetInt("unlockedAreas"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Level2"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Level1stars"), 3);
    EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 3);
    EXPECT_NE(PreferenceStore::GetString("Level1besttime", "none"), "none");
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level 1");
    // The map as the player sees it now: Level 1 with its three stars, Level 2 open once built.
    eng::Node* one = engine.find("MapCanvas/Scroll/Content/Levels/Level-1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->get<LevelStateHandler>()->shown(), LevelStateHandler::Shown::Open);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one->child(i)->get<eng::Image>()->sprite->resourcePath(), "Levels/Star-Full");
    eng::Node* two = engine.find("MapCanvas/Scroll/Content/Levels/Level-2");
    ASSERT_NE(two, nullptr) << "Level 2's button shows once area 1 is open";
    EXPECT_EQ(two->get<LevelStateHandler>()->shown(),
              LoadLevel::LevelBuilt(engine, 2) ? LevelStateHandler::Shown::Open : LevelStateHandler::Shown::Locked);
}

}  // namespace
