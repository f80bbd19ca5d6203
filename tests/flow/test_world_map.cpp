// The world map: areas opened one after another with their panels and fade, level buttons
// locked, open and starred, the level menu and the boss menu, Play through the transition,
// the scroll position kept across visits.
#include <ostream>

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
#include "localization/LocalizationManager.h"
#include "platform/interface/Canvas.h"

using state::PreferenceStore;

namespace {

// Drives the map by taps and reads back its sprites, texts and animator flags. A test writes the
// save first and then opens the map, which works out from it the areas, level buttons and panel to
// show. A tapped level or boss button fills the matching menu; Play sets static fields naming the
// level and its scene, after which the transition closes and that scene opens. These statics and
// the save carry state from one scene to the next.
struct WorldMap : test::MapScene {
    std::string textOf(const std::string& path) const {
        eng::Node* n = at(path);
        eng::Text* t = n ? n->get<eng::Text>() : nullptr;
        // A missing node or text comes back as a message with the path, so a failed comparison
        // says what was not found instead of crashing.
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
    // The panel shows stars owned over stars needed. The first area needs none, which is why a
    // save without stars can unlock it.
    EXPECT_EQ(textOf(panel(1) + "/Text"), "0/0");
    EXPECT_TRUE(MapLockController::unlockable);
    EXPECT_TRUE(at(panel(1) + "/AreaButtons-Unlock")->get<eng::Button>()->interactable);
    EXPECT_EQ(spriteOf(panel(1) + "/AreaButtons-Unlock"), "TransltableUIs/english/AreaButtons/Unlocked");
    // MapPicture holds the present shadow and MockUp the one after it, which MapPicture itself
    // shows once area 1 has opened.
    EXPECT_EQ(spriteOf("MapCanvas/Scroll/Content/MapPicture"), "Map/Shadow1");
    EXPECT_EQ(spriteOf("MapCanvas/Scroll/Content/MockUp"), "Map/Shadow2");
    EXPECT_EQ(PreferenceStore::GetInt("Level1"), 1) << "the first level is always open";
}

TEST_F(WorldMap, AreaTargetsCountYellowOrBlueStarsAgainstTheTotals) {
    // A row counts only the colour its target names: 60 yellow stars leave the blue target at 4/5,
    // while 5 blue ones meet it with no yellow at all. Reaching the target exactly is enough, and
    // the shown count is not capped, as in 25/10.
    struct Case {
        int areasOpen;
        int stars, blue;
        const char* text;
        const char* picture;
        bool interactable;
    } cases[] = {
        {1, 9, 0, "9/10", "Levels/Star-Full-Big", false},  // area 2: "10"
        {1, 10, 0, "10/10", "Levels/Star-Full-Big", true},
        {1, 25, 9, "25/10", "Levels/Star-Full-Big", true},
        {3, 60, 4, "4/5", "Levels/Star-Blue-Big", false},  // area 4: "Blue 5"
        {3, 0, 5, "5/5", "Levels/Star-Blue-Big", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PreferenceStore::SetInt("unlockedAreas", c.areasOpen);
        PreferenceStore::SetInt("totalStars", c.stars);
        PreferenceStore::SetInt("totalBlue", c.blue);
        open();
        // The panel on show belongs to the area after the last open one.
        std::string p = panel(c.areasOpen + 1);
        ASSERT_TRUE(visible(p));
        EXPECT_EQ(textOf(p + "/Text"), c.text);
        EXPECT_EQ(spriteOf(p + "/UnlockTarget"), c.picture);
        EXPECT_EQ(at(p + "/AreaButtons-Unlock")->get<eng::Button>()->interactable, c.interactable);
        EXPECT_EQ(spriteOf(p + "/AreaButtons-Unlock"),
                  std::string("TransltableUIs/english/AreaButtons/") + (c.interactable ? "Unlocked" : "Locked"));
    }
    // The number is read past the colour word, and the word is matched whatever its case.
    EXPECT_EQ(MapLockController::TargetNumber("Blue 12"), 12);
    EXPECT_TRUE(MapLockController::TargetIsBlue("bLuE 3"));
    EXPECT_FALSE(MapLockController::TargetIsBlue("48"));
}

TEST_F(WorldMap, EachAreaUnlocksInTurnWithTheFadeAndTheNextPanel) {
    // Enough stars of both colours for the targets of all five areas, so only the order of
    // unlocking is left to test.
    PreferenceStore::SetInt("totalStars", 66);
    PreferenceStore::SetInt("totalBlue", 22);
    open();
    // Index 0 is filler, so that both tables are read with the area number itself.
    const int firstLevel[6] = {0, 1, 7, 13, 18, 23};
    const int lastLevel[6] = {0, 6, 12, 17, 22, 26};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("area " + std::to_string(k));
        // Every level of the area is open in the save, so its buttons show once it unlocks.
        for (int n = firstLevel[k]; n <= lastLevel[k]; ++n) PreferenceStore::SetInt("Level" + std::to_string(n), 1);
        // The level's flag is already 1 here, yet the button stays hidden: the area has to open
        // first.
        EXPECT_FALSE(visible(level(firstLevel[k])));
        tap(panel(k) + "/AreaButtons-Unlock");
        // The save changes on the tap itself, before the panel has slid away or the picture has
        // faded.
        EXPECT_EQ(PreferenceStore::GetInt("unlockedAreas"), k);
        EXPECT_TRUE(animator(panel(k))->getBool("down"));
        EXPECT_EQ(animator("MapCanvas/Scroll/Content/MapPicture")->currentStateName(), "Fading");
        tap(panel(k) + "/AreaButtons-Unlock");  // a second tap while it slides away does nothing more
        EXPECT_EQ(PreferenceStore::GetInt("unlockedAreas"), k);
        runFor(0.6);
        EXPECT_TRUE(visible(level(firstLevel[k])));
        EXPECT_TRUE(visible(level(lastLevel[k])));
        // The next area's first level stays hidden. The last area is left out because no level 27
        // follows it.
        if (k < 5) EXPECT_FALSE(visible(level(lastLevel[k] + 1)));
        // The count is the last level number of the open areas: 6 after the first, 12 after the
        // second.
        EXPECT_EQ(MapLockController::instance->unlockedLevels(), lastLevel[k]);
        runFor(1.0);  // the fade has ended
        // After area 1 this is Shadow2 and after area 4 Shadow5; only the fifth unlock brings the
        // full map.
        EXPECT_EQ(spriteOf("MapCanvas/Scroll/Content/MapPicture"), k < 5 ? "Map/Shadow" + std::to_string(k + 1) : "Map/Map-Full");
        if (k < 5) {
            ASSERT_TRUE(visible(panel(k + 1)));
            EXPECT_TRUE(animator(panel(k + 1))->getBool("up"));
        }
    }
    // A panel that has slid down may still count as visible, so only one that is both visible and
    // up fails.
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(visible(panel(k)) && animator(panel(k))->getBool("up")) << k;
    // Reopened with every area open: the full map, no panel, the clouds over the map.
    open();
    EXPECT_EQ(spriteOf("MapCanvas/Scroll/Content/MapPicture"), "Map/Map-Full");
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(visible(panel(k))) << k;
    EXPECT_EQ(at("MapCanvas")->get<eng::Canvas>()->sortingOrder, 1);
}

TEST_F(WorldMap, LevelButtonsShowLockedOpenAndStarred) {
    PreferenceStore::SetInt("unlockedAreas", 1);
    PreferenceStore::SetInt("Level1stars", 2);
    PreferenceStore::SetInt("Level1bluestar", 1);
    PreferenceStore::SetInt("Level2", 1);  // won, but its scene is not built yet
    PreferenceStore::SetInt("Level7", 1);  // beyond the open areas
    open();
    auto* one = at(level(1))->get<LevelStateHandler>();
    EXPECT_EQ(one->shown(), LevelStateHandler::Shown::Open);
    EXPECT_EQ(spriteOf(level(1)), "Levels/Level-1");
    // Stars fill from the first icon on, so a saved 2 leaves only the third empty.
    EXPECT_EQ(spriteOf(level(1) + "/Star1"), "Levels/Star-Full");
    EXPECT_EQ(spriteOf(level(1) + "/Star2"), "Levels/Star-Full");
    EXPECT_EQ(spriteOf(level(1) + "/Star3"), "Levels/Star-Empty");
    EXPECT_EQ(spriteOf(level(1) + "/BlueStar"), "Levels/Star-Blue");
    // Asked of the engine instead of fixed, so the expectation holds whether or not the content
    // has a scene for level 2.
    bool built2 = LoadLevel::LevelBuilt(*engine, 2);
    EXPECT_EQ(at(level(2))->get<LevelStateHandler>()->shown(), built2 ? LevelStateHandler::Shown::Open : LevelStateHandler::Shown::Locked);
    EXPECT_EQ(at(level(3))->get<LevelStateHandler>()->shown(), LevelStateHandler::Shown::Locked);
    EXPECT_EQ(spriteOf(level(3)), "Levels/Level-Locked");
    EXPECT_FALSE(visible(level(3) + "/Star1"));
    EXPECT_FALSE(visible(level(7))) << "hidden beyond the open areas even though its flag is 1";
    // Comics: Level-1 open, Level-6 shows (level 5 is visible) but locked, Level-13 hidden.
    EXPECT_EQ(at(comic(1))->get<ComicStateHandler>()->shown(), ComicStateHandler::Shown::Open);
    EXPECT_EQ(at(comic(6))->get<ComicStateHandler>()->shown(), ComicStateHandler::Shown::Locked);
    EXPECT_FALSE(visible(comic(13)));
    // A tap on a locked level opens nothing.
    tap(level(3));
    EXPECT_FALSE(animator("MenuCanvas/LevelMenu")->getBool("up"));
    // Enabling again (an area unlock does) keeps one blue-star icon.
    MapLockController::instance->unlockLevels();
    int icons = 0;
    // The comparison adds 1 for a child of that name and 0 for others, so a second icon added by
    // the repeated unlock would give 2.
    for (int i = 0; i < at(level(1))->childCount(); ++i) icons += at(level(1))->child(i)->name == "BlueStar";
    EXPECT_EQ(icons, 1);
}

TEST_F(WorldMap, ATappedLevelShowsItsStarsBestAndRewardTimeAndBackBringsTheButtonsBack) {
    PreferenceStore::SetInt("unlockedAreas", 1);
    PreferenceStore::SetInt("Level1stars", 2);
    PreferenceStore::SetString("Level1besttime", "00:20:50");
    open();
    tap(level(1));
    EXPECT_TRUE(animator("MenuCanvas/LevelMenu")->getBool("up"));
    // The same level is written in several ways: Level-1 for the button and this field, Level 1 on
    // the label, and Level1 in save keys and scene names.
    EXPECT_EQ(LoadLevel::instance->levelName, "Level-1");
    EXPECT_EQ(textOf("MenuCanvas/LevelMenu/Window/Label"), "Level 1");
    EXPECT_EQ(textOf("MenuCanvas/LevelMenu/Window/Best"), "Best: 00:20:50");
    EXPECT_EQ(textOf("MenuCanvas/LevelMenu/Window/Reward"), "00:23:00");
    // The time is kept in a static besides being shown in the menu, so it outlasts the map scene.
    EXPECT_EQ(LoadLevel::RewardTime, "00:23:00");
    EXPECT_EQ(spriteOf("MenuCanvas/LevelMenu/Window/Star1"), "Levels/Star-Full-Big");
    EXPECT_EQ(spriteOf("MenuCanvas/LevelMenu/Window/Star2"), "Levels/Star-Full-Big");
    EXPECT_EQ(spriteOf("MenuCanvas/LevelMenu/Window/Star3"), "Levels/Star-Empty-Big");
    EXPECT_EQ(engine->service<eng::Audio>()->startedCount("Sounds/menu-click"), 1 + 1) << "the button's click and the menu's";
    EXPECT_FALSE(visible("MenuCanvas/Buttons"));
    step(30);
    tap("MenuCanvas/LevelMenu/Window/Back");
    EXPECT_FALSE(animator("MenuCanvas/LevelMenu")->getBool("up"));
    // The buttons are still hidden right after Back and return within the 0.6 seconds that follow.
    EXPECT_FALSE(visible("MenuCanvas/Buttons"));
    runFor(0.6);
    EXPECT_TRUE(visible("MenuCanvas/Buttons"));
}

TEST_F(WorldMap, ChineseNamesTheNumberFirst) {
    PreferenceStore::SetString("currentLanguage", "chinese");
    PreferenceStore::SetInt("unlockedAreas", 1);
    open();
    step(30);  // the table loads in the background
    tap(level(1));
    // The word comes from the same lookup the game uses, so what is tested is the order: number,
    // space, word.
    EXPECT_EQ(textOf("MenuCanvas/LevelMenu/Window/Label"), "1 " + LocalizationManager::Localize("level"));
}

// Every built boss level: its map button opens the boss menu with the boss's picture and name,
// and Play brings the fight on screen.
struct BossButton {
    int level;
    // Saved as the count of open areas, which has to reach the boss's area or its button stays
    // hidden.
    int area;
    const char* picture;
    const char* name;     // in English
    const char* fighter;  // the boss's object in the arena
};
// WorldMap is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
struct BossMenu : WorldMap, ::testing::WithParamInterface<BossButton> {};

TEST_P(BossMenu, ShowsThePictureAndTheBossNameAndPlayOpensTheFight) {
    const BossButton& b = GetParam();
    // The same string serves as the level's save flag and as the name of its scene.
    const std::string scene = "Level" + std::to_string(b.level);
    PreferenceStore::SetInt("unlockedAreas", b.area);
    PreferenceStore::SetInt(scene, 1);
    open();
    EXPECT_TRUE(at(level(b.level))->get<LevelStateHandler>()->bossLevel);
    const eng::Sprite* boss = at(level(b.level))->get<LevelStateHandler>()->Boss;
    ASSERT_NE(boss, nullptr);
    auto* scroll = at("MapCanvas/Scroll")->get<eng::ScrollRect>();
    // Dragged until the button sits as near the middle of the screen as the map lets it: its
    // screen position moves linearly with the scroll position.
    auto centreAt = [&](eng::Vec2 p) {
        scroll->setNormalizedPosition(p);
        // Movement left over from scrolling would shift the view during the step and spoil the
        // measurement.
        scroll->stopMovement();
        step(1);
        eng::Rect r = at(level(b.level))->get<eng::UIRect>()->screenRect();
        return eng::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    // Two measurements, one at each end of the scroll range, fix the line that the button's centre
    // follows on each axis.
    eng::Vec2 a0 = centreAt({0, 0}), a1 = centreAt({1, 1});
    const float w = float(engine->config().width), h = float(engine->config().height);
    // Finds the scroll position that puts the centre on the target. With the centre at 1000 for
    // position 0 and 200 for position 1, a target of 640 gives -360 / -800 = 0.45. Equal ends mean
    // the axis does not move the button, so 0 is returned instead of dividing by zero; the clamp
    // keeps a button near the map's edge within the scroll range.
    auto solve = [](float at0, float at1, float target) { return at1 == at0 ? 0.f : std::clamp((target - at0) / (at1 - at0), 0.f, 1.f); };
    eng::Vec2 c = centreAt({solve(a0.x, a1.x, w / 2), solve(a0.y, a1.y, h / 2)});
    // Clamping can leave the button away from the middle, so it only has to lie more than 60
    // pixels inside the screen's edges for the tap.
    ASSERT_TRUE(c.x > 60 && c.x < w - 60 && c.y > 60 && c.y < h - 60) << "the button cannot be scrolled into view";
    // Set by hand after the map opens, so that a boss menu which wrote its own time would be
    // noticed.
    LoadLevel::RewardTime = "00:25:00";
    tap(level(b.level));
    step(30);
    EXPECT_TRUE(animator("MenuCanvas/BossMenu")->getBool("up"));
    EXPECT_EQ(spriteOf("MenuCanvas/BossMenu/Window/BossImage"), b.picture);
    EXPECT_EQ(textOf("MenuCanvas/BossMenu/Window/BossName"), b.name);
    EXPECT_EQ(LoadLevel::RewardTime, "00:25:00") << "the boss menu leaves the reward time alone";
    tap("MenuCanvas/BossMenu/Window/Play");
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(b.level));
    EXPECT_EQ(monitorDone::scenetoLoad, scene);
    // The first second covers the closing transition and the scene change, the second the opening
    // in the arena.
    runFor(1.0);
    ASSERT_EQ(engine->activeScene()->name(), scene);
    runFor(1.0);
    eng::Node* fighter = engine->find(b.fighter, true);
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->activeInHierarchy()) << "the boss is in its arena";
    eng::Node* screen = nullptr;
    // Searched by node name among all animators, so the test does not depend on where the arena
    // keeps the transition in its tree.
    for (eng::Animator* a : engine->findAll<eng::Animator>())
        if (a->node().name == "ScreenTransition") screen = &a->node();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->get<eng::Animator>()->currentStateName(), "Open") << "the fight is on screen";
    EXPECT_TRUE(engine->lastContentError().empty()) << engine->lastContentError();
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to share the namespace of
// BossButton. Without it, failures would print the struct as raw bytes.
void PrintTo(const BossButton& b, std::ostream* os) { *os << "Level" << b.level << " (" << b.name << ")"; }

// One row for each boss; area 3 has none. The last argument builds the test name suffix, such as
// Level6, from the number, because suffixes must be unique and may not hold spaces as the boss
// names do.
INSTANTIATE_TEST_SUITE_P(Built, BossMenu,
                         ::testing::Values(BossButton{6, 1, "Levels/Boss1", "Sky Raider", "BomberFight/Boss1"},
                                           BossButton{12, 2, "Levels/Boss2", "Stone Hurler", "ThrowerFight/Boss2"},
                                           BossButton{22, 4, "Levels/Boss3", "Great Leaper", "JumperFight/Boss3"},
                                           BossButton{26, 5, "Levels/Villain", "The Poacher", "VillainFight/Villain"}),
                         [](const ::testing::TestParamInfo<BossButton>& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(WorldMap, PlayOfABossLevelNotBuiltYetIsRefusedAndTheMapStays) {
    PreferenceStore::SetInt("unlockedAreas", 1);
    open();
    // Every boss arena is built now: a level number past the last stands for one that is not.
    ASSERT_FALSE(LoadLevel::LevelBuilt(*engine, 28));
    // No map button leads to this level, so the fields are filled by hand, in both the hyphenated
    // and the plain form, before the boss menu is opened directly.
    LoadLevel::instance->levelName = "Level-28";
    LoadLevel::instance->prefsKey = "Level28";
    LoadLevel::instance->loadBossLevelMenu(engine->resources().load<eng::Sprite>("Levels/Villain"));
    EXPECT_TRUE(animator("MenuCanvas/BossMenu")->getBool("up"));
    // Keeps anything written to stderr during the refusal out of the test output; the captured
    // text is not checked.
    testing::internal::CaptureStderr();
    tap("MenuCanvas/BossMenu/Window/Play");
    step(60);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine->activeScene()->name(), "Map");
    EXPECT_TRUE(monitorDone::scenetoLoad.empty());
    // An accepted Play turns its button off, so a button still usable shows that the refusal left
    // the menu as it was.
    EXPECT_TRUE(at("MenuCanvas/BossMenu/Window/Play")->get<eng::Button>()->interactable);
}

TEST_F(WorldMap, PlayClosesTheTransitionAndTheLevelOpensOnScreen) {
    PreferenceStore::SetInt("unlockedAreas", 1);
    open();
    tap(level(1));
    step(30);
    tap("MenuCanvas/LevelMenu/Window/Play");
    // The button is off from the first tap, while the transition is still closing.
    EXPECT_FALSE(at("MenuCanvas/LevelMenu/Window/Play")->get<eng::Button>()->interactable);
    EXPECT_EQ(LoadLevel::LoadedLevelName, "Level 1");
    EXPECT_EQ(monitorDone::scenetoLoad, "Level1");
    EXPECT_EQ(engine->service<eng::Audio>()->startedCount("Sounds/transition-close"), 1);
    EXPECT_EQ(animator("UI/Canvas/ScreenTransition")->currentStateName(), "Closing");
    runFor(1.0);
    ASSERT_EQ(engine->activeScene()->name(), "Level1");
    runFor(1.0);
    eng::Node* screen = engine->find("ScreenTransition");
    // The plain lookup by name is tried first, and the search through the animators is the
    // fallback.
    if (!screen)
        for (eng::Animator* a : engine->findAll<eng::Animator>())
            if (a->node().name == "ScreenTransition") screen = &a->node();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->get<eng::Animator>()->currentStateName(), "Open") << "the level is on screen, not a black one";
    // The reward time chosen in the level menu is still there after the map scene has been
    // replaced.
    EXPECT_EQ(LoadLevel::RewardTime, "00:23:00");
}

TEST_F(WorldMap, TheScrollPositionIsKeptAcrossAVisitAndFreshSavesOpenAtTheStart) {
    open();
    auto* scroll = at("MapCanvas/Scroll")->get<eng::ScrollRect>();
    // Where a save without a stored scroll position opens the map.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.1374366f, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.2248994f, 1e-3);
    auto* ui = engine->service<eng::Interface>();
    ui->injectScroll({640, 360}, {0, -3});  // the wheel, as a player would
    step(10);
    float h = scroll->horizontalNormalizedPosition(), v = scroll->verticalNormalizedPosition();
    // The wheel must really have moved the map; otherwise the comparison after the return would
    // also pass with the starting position.
    EXPECT_LT(v, 0.2248994f - 0.01f);
    ASSERT_TRUE(engine->loadSceneNow("Level1"));
    step(5);
    open();
    // The earlier pointer belonged to the map scene that Level1 replaced, so the scroll view is
    // looked up again.
    scroll = at("MapCanvas/Scroll")->get<eng::ScrollRect>();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), h, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-3);
}

}  // namespace
