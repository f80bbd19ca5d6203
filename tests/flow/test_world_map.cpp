// The world map: areas opened one after another with their panels and fade, level buttons
// locked, open and starred, the level menu and the boss menu, Play through the transition,
// the scroll position kept across visits.
#include "flow/ComicStateHandler.h"
#include "flow/LevelStateHandler.h"
#include "flow/MapScroll.h"
#include "MapScene.h"
#include "platform/audio/Audio.h"
#include "platform/interface/Button.h"
#include "platform/interface/Image.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/Text.h"
#include "platform/render/Sprite.h"
#include "state/PreferenceStore.h"

using state::PreferenceStore;

namespace {

struct WorldMap : test::MapScene {
    std::string textOf(const std::string& path) const {
        eng::Node* n = at(path);
        eng::Text* t = n ? n->get<eng::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    std::string spriteOf(const std::string& path) const {
        eng::Node* n = at(path);
        eng::Image* i = n ? n->get<eng::Image>() : nullptr;
        return i && i->sprite ? i->sprite->resourcePath() : "(none)";
    }
};

TEST_F(WorldMap, FreshSaveShowsNoLevelButtonAndTheFirstAreasPanelUnlockable) {
    open();
    for (int n = 1; n <= 26; ++n) EXPECT_FALSE(visible(level(n))) << n;
    EXPECT_EQ(MapLockController::instance->unlockedLevels(), 0);
    ASSERT_TRUE(visible(panel(1)));
    EXPECT_TRUE(animator(panel(1))->getBool("up"));
    for (int k = 2; k <= 5; ++k) EXPECT_FALSE(visible(panel(k))) << k;
    EXPECT_EQ(textOf(panel(1) + "/Text"), "0/0");
    EXPECT_TRUE(MapLockController::unlockable);
    EXPECT_TRUE(at(panel(1) + "/AreaButtons-Unlock")->get<eng::Button>()->interactable);
    EXPECT_EQ(spriteOf(panel(1) + "/AreaButtons-Unlock"), "TransltableUIs/english/AreaButtons/Unlocked");
    EXPECT_EQ(spriteOf("MapCanvas/Scroll/Content/MapPicture"), "Map/Shadow1");
    EXPECT_EQ(spriteOf("MapCanvas/Scroll/Content/MockUp"), "Map/Shadow2");
    EXPECT_EQ(PreferenceStore::GetInt("Level1"), 1) << "the first level is always open";
}

}  // namespace
