// The boss arenas can be won: their recorded replays play headless to the boss's defeat and
// the boss clear. The first win saves the level's stone and says so ("got-stone"); a second win
// on the same saved state says the stone is already yours ("got-stone2") and awards nothing. A
// run that loses a life first still wins after the respawn.
#include "bosses/Boss3Controller.h"
#include "bosses/BossController.h"
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "localization/LocalizationManager.h"
#include "platform/input/Input.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"
#include "presentation/monitorDone.h"
#include "platform/interface/Text.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "support/LevelReplay.h"

namespace {

// The fight's boss as the tests read it, whichever kind of boss the arena holds.
struct BossState {
    bool found = false;
    int health = 0, maxHealth = 0;
    bool active = false;
};
BossState bossOf(const eng::Engine& engine) {
    BossState s;
    if (BossController* b = engine.findFirst<BossController>(true)) {
        s = {true, b->healthCount, b->maxHealth, b->node().activeInHierarchy()};
    } else if (Boss3Controller* j = engine.findFirst<Boss3Controller>(true)) {
        s = {true, j->healthCount, j->maxHealth, j->node().activeInHierarchy()};
    }
    return s;
}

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
};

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
        test::LevelReplay played = test::playLevelReplay(GetParam().level, replay, cfg, 60 * 120, [&](PlayerController& hero) {
            BossState boss = bossOf(hero.engine());
            if (boss.found && boss.health <= 0) run.beaten = true;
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
        BossState boss = bossOf(*engine);
        ASSERT_TRUE(boss.found) << "the fight is on again";
        EXPECT_EQ(boss.health, boss.maxHealth);
        EXPECT_TRUE(boss.active);
        ASSERT_TRUE(LevelClear::instance);
        EXPECT_TRUE(LevelClear::instance->BossName.empty()) << "a fresh fight, not the old results";
    }
}

void PrintTo(const Arena& a, std::ostream* os) { *os << a.level; }

INSTANTIATE_TEST_SUITE_P(Arenas, BossReplay,
                         ::testing::Values(Arena{"Level6", "Level 6", "boss1-def"}, Arena{"Level12", "Level 12", "boss2-def"},
                                           Arena{"Level22", "Level 22", "boss3-def"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
