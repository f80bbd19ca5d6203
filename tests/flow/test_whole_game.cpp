// The game from a fresh save, in the order a player goes through it: each area is unlocked on
// the map with its own unlock button, which only works once the stars earned in the areas before
// it reach the area's target; then every level of the area is played from its recorded runs
// (the clean run and the blue-star run of a normal level, the run that finds the level stone in
// the level that hides it, the win of a boss level), each in a new run of the game on the same
// save. What the save holds at the end is what those runs earn.
//
// The walk stops at the first level not built yet, as a player would, and the totals expected
// follow from the levels played; once all 26 are built it must end with every star, every
// stone, every story and the progress panel full.
// When every level of an area is built, the area's target must be reachable from the levels
// before it, so a target out of reach of the recorded runs fails here.
//
// The runs are played one after the other in one process: the game keeps its hero, clock, level
// manager and save in process-wide state, so two engines cannot play side by side, and each
// clear opens the level after it, so the order is part of what is proven.
#include <cstdio>
#include <string>
#include <vector>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "flow/PlayerProgress.h"
#include "level/Timer.h"
#include "MapScene.h"
#include "platform/interface/Button.h"
#include "state/PreferenceStore.h"
#include "support/LevelReplay.h"

using state::PreferenceStore;

namespace {

constexpr int kNormalLevels = 22, kBossLevels = 4, kStories = 22;

struct Area {
    int first, last;  // level numbers
    int boss;         // the boss level, or 0
};
const Area kAreas[] = {{1, 6, 6}, {7, 12, 12}, {13, 17, 0}, {18, 22, 22}, {23, 26, 26}};

struct WholeGame : test::MapScene {
    eng::EngineConfig config;

    void SetUp() override {
        MapScene::SetUp();
        config = engine->config();
        PreferenceStore::SetString("currentLanguage", "english");
    }

    static bool exists(const std::string& replay) {
        return std::filesystem::exists(test::contentDir() / "replays" / replay);
    }

    // One run of the game on the same save: the level scene, fed its recorded input until it ends.
    void play(int level, const std::string& replay) {
        SCOPED_TRACE(replay);
        engine.reset();
        test::LevelReplay run = test::playLevelReplay("Level" + std::to_string(level), replay, config, 60 * 240);
        engine = std::move(run.engine);
        ASSERT_TRUE(run.loaded);
        EXPECT_TRUE(Timer::stop) << replay << " did not reach an exit";
        EXPECT_EQ(LoadLevel::LoadedLevelName, "Level " + std::to_string(level));
    }

    // The map as the player comes back to it.
    void backToTheMap() {
        engine.reset();
        engine = std::make_unique<eng::Engine>(config);
        open();
    }
};

TEST_F(WholeGame, FromAFreshSaveEveryBuiltLevelIsPlayedInOrderAndEveryAreaOpensInTime) {
    int builtNormal = 0, builtBoss = 0, areasOpened = 0, stoneRuns = 0;
    for (int k = 1; k <= 5; ++k) {
        const Area& area = kAreas[k - 1];
        backToTheMap();
        // A player gets only as far as the first level not built yet.
        std::vector<int> built;
        for (int n = area.first; n <= area.last && LoadLevel::LevelBuilt(*engine, n); ++n) built.push_back(n);
        if (built.empty()) break;
        const bool wholeArea = built.back() == area.last;
        SCOPED_TRACE("area " + std::to_string(k));

        // The area's panel is up, and its target is met by what the areas before it earned.
        ASSERT_TRUE(visible(panel(k))) << "the unlock panel of area " << k << " is not showing";
        ASSERT_TRUE(at(panel(k) + "/AreaButtons-Unlock")->get<eng::Button>()->interactable)
            << "area " << k << " cannot be unlocked with " << PreferenceStore::GetInt("totalStars") << " stars and "
            << PreferenceStore::GetInt("totalBlue") << " blue stars";
        tap(panel(k) + "/AreaButtons-Unlock");
        runFor(1.6);
        ASSERT_EQ(PreferenceStore::GetInt("unlockedAreas"), k);
        ++areasOpened;
        EXPECT_TRUE(visible(level(built.front()))) << "the area's first level shows on the map";

        for (int n : built) {
            SCOPED_TRACE("Level " + std::to_string(n));
            EXPECT_EQ(PreferenceStore::GetInt("Level" + std::to_string(n)), 1) << "open when its turn comes";
            const std::string name = "Level" + std::to_string(n);
            if (n == area.boss) {
                ASSERT_TRUE(exists(name + "-win.replay"));
                play(n, name + "-win.replay");
                EXPECT_EQ(PreferenceStore::GetInt("VarooStoneLevel " + std::to_string(n)), 1);
                ++builtBoss;
            } else {
                ASSERT_TRUE(exists(name + "-clean.replay") && exists(name + "-blue.replay"));
                play(n, name + "-clean.replay");
                EXPECT_EQ(PreferenceStore::GetInt(name + "stars"), 3);
                play(n, name + "-blue.replay");
                EXPECT_EQ(PreferenceStore::GetInt(name + "bluestar"), 1);
                // The level stone lies off both runs' way in the one level that hides it.
                if (exists(name + "-stone.replay")) {
                    play(n, name + "-stone.replay");
                    EXPECT_EQ(PreferenceStore::GetInt("LevelStone"), 1) << "the stone run finds the level stone";
                    ++stoneRuns;
                }
                ++builtNormal;
            }
            if (HasFatalFailure()) return;
        }
        if (!wholeArea) break;
    }
    ASSERT_GT(areasOpened, 0);
    const bool wholeGame = builtNormal == kNormalLevels && builtBoss == kBossLevels;
    std::printf("whole game: %d areas opened, %d normal levels and %d bosses played%s\n", areasOpened, builtNormal,
                builtBoss, wholeGame ? ", every level" : " (the rest are not built yet)");

    // Every run counted once: three stars and a blue star for each normal level, a stone for each
    // boss and one for the level stone.
    EXPECT_EQ(PreferenceStore::GetInt("totalStars"), 3 * builtNormal);
    EXPECT_EQ(PreferenceStore::GetInt("totalBlue"), builtNormal);
    const int levelStone = PreferenceStore::GetInt("LevelStone");
    EXPECT_EQ(PreferenceStore::GetInt("VarooStones"), builtBoss + levelStone);
    EXPECT_LE(stoneRuns, 1) << "only one level hides the level stone";
    int stories = 0;
    for (int id = 1; id <= kStories; ++id) stories += PreferenceStore::GetInt("story" + std::to_string(id));
    EXPECT_EQ(stories, builtNormal) << "each normal level's paper is found on one of its runs";
    if (wholeGame) {
        EXPECT_EQ(levelStone, 1) << "no run found the level stone";
        EXPECT_EQ(PreferenceStore::GetInt("VarooStones"), 5);
        EXPECT_EQ(stories, kStories);
    }

    // The progress panel, opened with its button, counts the same.
    backToTheMap();
    tap("MenuCanvas/Buttons/Progress");
    runFor(6);
    PlayerProgress* progress = at("MenuCanvas/ProgressPanel")->get<PlayerProgress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->gStarText->text, std::to_string(3 * builtNormal) + "/66");
    EXPECT_EQ(progress->bStarText->text, std::to_string(builtNormal) + "/22");
    EXPECT_EQ(progress->stonesText->text, std::to_string(builtBoss + levelStone) + "/5");
    if (wholeGame) {
        EXPECT_EQ(progress->progresstext->text, "100%");
    }
}

}  // namespace
