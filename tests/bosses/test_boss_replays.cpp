// The boss arenas can be won: their recorded replays play headless to the boss's defeat and
// the boss clear. The first win saves the level's stone and says so ("got-stone"); a second win
// on the same saved state says the stone is already yours ("got-stone2") and awards nothing. A
// run that loses a life first still wins after the respawn.
#include <algorithm>

#include "bosses/Boss3Controller.h"
#include "bosses/BossController.h"
#include "bosses/VillainController.h"
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "localization/LocalizationManager.h"
#include "platform/input/Input.h"
#include "platform/interface/Interface.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/UIRect.h"
#include "flow/ComicStateHandler.h"
#include "platform/animation/Animator.h"
#include "presentation/monitorDone.h"
#include "platform/interface/Text.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "support/LevelReplay.h"

namespace {

struct BossRun {
    int deaths = 0;
    bool beaten = false;   // the boss's health reached 0
    bool cleared = false;  // the boss clear ran and showed its panel
    std::string message;   // what the results panel says about the stone
    std::string label;     // the panel's heading
};

struct Arena {
    const char* level;
    const char* loadedName;  // the level's saved-key name
    const char* bossLabelKey;
    int seconds;             // longest the replays run, results included
};

// The arena's boss, whichever fight it is: its health, and its object.
struct Boss {
    int health = -1, maxHealth = 0;
    eng::Node* node = nullptr;
};
Boss bossOf(eng::Engine& e, bool includeInactive) {
    if (BossController* b = e.findFirst<BossController>(includeInactive)) return {b->healthCount, b->maxHealth, &b->node()};
    if (Boss3Controller* j = e.findFirst<Boss3Controller>(includeInactive)) return {j->healthCount, j->maxHealth, &j->node()};
    if (VillainController* v = e.findFirst<VillainController>(includeInactive)) return {v->healthCount, v->maxHealth, &v->node()};
    return {};
}

class BossReplay : public ::testing::TestWithParam<Arena> {
protected:
    void SetUp() override {
        eng::log::setEcho(false);
        dataDir = test::freshDataDir();
    }
    void TearDown() override { engine.reset(); }

    // Plays a replay of the arena on the test's saved state (kept across runs of one test).
    BossRun play(const std::string& replay) {
        engine.reset();
        // Not headlessConfig(): it would empty the data folder that the second win must find.
        eng::EngineConfig cfg;
        cfg.contentDir = test::contentDir();
        cfg.dataDir = dataDir;
        cfg.headless = true;
        cfg.mute = true;
        BossRun run;
        test::LevelReplay played = test::playLevelReplay(GetParam().level, replay, cfg, 60 * GetParam().seconds, [&](PlayerController& hero) {
            Boss boss = bossOf(hero.engine(), true);
            if (boss.node && boss.health <= 0) run.beaten = true;
        });
        engine = std::move(played.engine);
        run.deaths = played.deaths;
        LevelClear* clear = LevelClear::instance;
        if (!clear) return run;
        run.cleared = Timer::stop && clear->node().childCount() > 1 && clear->node().child(1)->activeInHierarchy();
        if (eng::Text* t = clear->currentTimeText.get()) run.message = t->text;
        if (eng::Text* t = clear->LevelLabel.get()) run.label = t->text;
        return run;
    }

    // Taps the centre of an interface object with the mouse, as a player would.
    void tap(const std::string& path) {
        eng::Node* n = engine->find(path);
        ASSERT_NE(n, nullptr) << path << " is not showing";
        eng::Rect r = n->get<eng::UIRect>()->screenRect();
        eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        auto* ui = engine->service<eng::Interface>();
        ui->injectPointer(-1, centre, true);
        engine->frame(engine->config().frameTime);
        ui->injectPointer(-1, centre, false);
        engine->frame(engine->config().frameTime);
    }
    bool untilScene(const std::string& name) {
        for (int i = 0; i < 300; ++i) {
            if (engine->activeScene() && engine->activeScene()->name() == name) return true;
            engine->frame(engine->config().frameTime);
        }
        return false;
    }

    int saved(const std::string& key) { return state::PreferenceStore::GetInt(key); }
    std::string stoneKey() const { return state::SavedKeys::varooStone(GetParam().loadedName); }

    std::filesystem::path dataDir;
    std::unique_ptr<eng::Engine> engine;
};

TEST_P(BossReplay, FirstWinSavesTheStoneAndASecondWinAwardsNothing) {
    BossRun first = play(std::string(GetParam().level) + "-win.replay");
    EXPECT_TRUE(first.beaten);
    EXPECT_TRUE(first.cleared);
    EXPECT_EQ(first.deaths, 0);
    EXPECT_EQ(first.message, LocalizationManager::Localize("got-stone"));
    EXPECT_NE(first.message, LocalizationManager::Localize("got-stone2"));
    EXPECT_EQ(first.label, LocalizationManager::Localize(GetParam().bossLabelKey));
    EXPECT_EQ(saved(stoneKey()), 1);
    EXPECT_EQ(saved(std::string(state::SavedKeys::kVarooStones)), 1);

    BossRun second = play(std::string(GetParam().level) + "-win.replay");
    EXPECT_TRUE(second.beaten);
    EXPECT_TRUE(second.cleared);
    EXPECT_EQ(second.message, LocalizationManager::Localize("got-stone2"));
    EXPECT_EQ(saved(stoneKey()), 1);
    EXPECT_EQ(saved(std::string(state::SavedKeys::kVarooStones)), 1) << "the stone counts once";
}

TEST_P(BossReplay, RunThatLosesALifeStillWins) {
    BossRun run = play(std::string(GetParam().level) + "-death.replay");
    EXPECT_EQ(run.deaths, 1);
    EXPECT_TRUE(run.beaten);
    EXPECT_TRUE(run.cleared);
    EXPECT_EQ(run.message, LocalizationManager::Localize("got-stone"));
    EXPECT_EQ(saved(stoneKey()), 1);
}

// The boss's results lead on like any level's: Restart to the fight again, Map to the map.
TEST_P(BossReplay, ResultsButtonsLeadToTheFightAgainAndToTheMap) {
    for (const char* next : {"Restart", "Map"}) {
        SCOPED_TRACE(next);
        monitorDone::scenetoLoad.clear();
        ASSERT_TRUE(play(std::string(GetParam().level) + "-win.replay").cleared);
        tap(std::string("Results/LevelClear/Results/") + next);
        std::string scene = std::string(next) == "Map" ? "Map" : GetParam().level;
        ASSERT_TRUE(untilScene(scene));
        for (int i = 0; i < 120; ++i) engine->frame(engine->config().frameTime);
        EXPECT_EQ(engine->time().timeScale(), 1.0f);
        if (scene == "Map") {
            EXPECT_NE(engine->find("MapCanvas"), nullptr) << "the map is showing";
            continue;
        }
        Boss boss = bossOf(*engine, false);
        ASSERT_NE(boss.node, nullptr) << "the fight is on again";
        EXPECT_EQ(boss.health, boss.maxHealth);
        EXPECT_TRUE(boss.node->activeInHierarchy());
        ASSERT_TRUE(LevelClear::instance);
        EXPECT_TRUE(LevelClear::instance->BossName.empty()) << "a fresh fight, not the old results";
    }
}

// After the villain the story ends: the results' Map leads back to the map, where the ending
// comic (Level-27) is open now and a tap on it shows the ending's popup.
struct VillainEnding : BossReplay {};

TEST_P(VillainEnding, TheResultsMapLeadsToTheMapWithTheEndingComicOpen) {
    monitorDone::scenetoLoad.clear();
    ASSERT_TRUE(play(std::string(GetParam().level) + "-win.replay").cleared);
    EXPECT_EQ(saved("Level27"), 1) << "the villain's clear opens what follows it";
    state::PreferenceStore::SetInt("unlockedAreas", 5);  // as a player who reached the fortress has it
    tap("Results/LevelClear/Results/Map");
    ASSERT_TRUE(untilScene("Map"));
    for (int i = 0; i < 120; ++i) engine->frame(engine->config().frameTime);
    const std::string ending = "MapCanvas/Scroll/Content/Comics/Level-27";
    eng::Node* button = engine->find(ending, true);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << "the ending shows on the map";
    EXPECT_EQ(button->get<ComicStateHandler>()->shown(), ComicStateHandler::Shown::Open);
    // Scrolled into view as a player drags the map, then tapped.
    auto* scroll = engine->find("MapCanvas/Scroll")->get<eng::ScrollRect>();
    // Dragged until the button sits as near the middle of the screen as the map lets it: its
    // screen position moves linearly with the scroll position.
    auto centreAt = [&](eng::Vec2 p) {
        scroll->setNormalizedPosition(p);
        scroll->stopMovement();
        engine->frame(engine->config().frameTime);
        eng::Rect r = button->get<eng::UIRect>()->screenRect();
        return eng::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    eng::Vec2 a0 = centreAt({0, 0}), a1 = centreAt({1, 1});
    const float w = float(engine->config().width), h = float(engine->config().height);
    auto solve = [](float at0, float at1, float target) { return at1 == at0 ? 0.f : std::clamp((target - at0) / (at1 - at0), 0.f, 1.f); };
    eng::Vec2 c = centreAt({solve(a0.x, a1.x, w / 2), solve(a0.y, a1.y, h / 2)});
    ASSERT_TRUE(c.x > 60 && c.x < w - 60 && c.y > 60 && c.y < h - 60) << "the button cannot be scrolled into view";
    tap(ending);
    for (int i = 0; i < 30; ++i) engine->frame(engine->config().frameTime);
    eng::Node* popup = engine->find("ComicCanvas/ComicPopup", true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->get<eng::Animator>()->getBool("up")) << "the ending's popup is up";
    eng::Node* title = engine->find("ComicCanvas/ComicPopup/Window/Title", true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get<eng::Text>()->text, LocalizationManager::Localize("comic-27"));
}

void PrintTo(const Arena& a, std::ostream* os) { *os << a.level; }

INSTANTIATE_TEST_SUITE_P(Arenas, BossReplay,
                         ::testing::Values(Arena{"Level6", "Level 6", "boss1-def", 120}, Arena{"Level12", "Level 12", "boss2-def", 120},
                                           Arena{"Level22", "Level 22", "boss3-def", 120}, Arena{"Level26", "Level 26", "villain-def", 240}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(Arenas, VillainEnding, ::testing::Values(Arena{"Level26", "Level 26", "villain-def", 240}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
