// The progress panel of the map: the counts and percentage it fills up to, the steps of the
// fill, the jingle chosen by the size of the progress, and its buttons.
#include "flow/PlayerProgress.h"
#include "MapScene.h"
#include "platform/audio/Audio.h"
#include "platform/interface/Image.h"
#include "platform/interface/Text.h"
#include "state/PreferenceStore.h"

using state::PreferenceStore;

namespace {

// Opens the map's progress panel by its button and steps through the fill, watching the texts and
// the gold bar on the way and checking the final figures against the save. The cases with progress
// write the save before opening the map, then clear the started sounds, so the jingle count covers
// the panel alone. The last test calls the stone bonus directly and needs no engine.
struct Progress : test::MapScene {
    PlayerProgress* panel() const { return at("MenuCanvas/ProgressPanel")->get<PlayerProgress>(); }
    std::string shown(const eng::Handle<eng::Text>& t) const { return t ? t->text : "(none)"; }
    struct Seen {
        int steps = 0;
        bool overTotals = false;
    };
    // Opens the panel with the progress button and follows the fill until it ends.
    Seen openAndFill(int yellow, int blue) {
        tap("MenuCanvas/Buttons/Progress");
        Seen seen;
        PlayerProgress* p = panel();
        // All 240 steps are run even when the fill ends sooner, so a count that moved past its
        // total afterwards would still be caught.
        for (int i = 0; i < 240; ++i) {
            step();
            int y = 0, b = 0;
            // Reading stops at the slash, so 30/66 gives 30; a missing text gives no number and
            // leaves the zero.
            std::sscanf(shown(p->gStarText).c_str(), "%d", &y);
            std::sscanf(shown(p->bStarText).c_str(), "%d", &b);
            if (y > yellow || b > blue || p->goldFill->fillAmount > p->gfill + 1e-4f) seen.overTotals = true;
        }
        seen.steps = p->Count;
        return seen;
    }
};

TEST_F(Progress, NothingCollectedShowsZerosAndPlaysNoJingle) {
    open();
    Seen seen = openAndFill(0, 0);
    PlayerProgress* p = panel();
    EXPECT_TRUE(animator("MenuCanvas/ProgressPanel")->getBool("up"));
    EXPECT_FALSE(visible("MenuCanvas/Buttons/Progress"));
    EXPECT_EQ(shown(p->gStarText), "0/66");
    EXPECT_EQ(shown(p->bStarText), "0/22");
    EXPECT_EQ(shown(p->stonesText), "0/5");
    EXPECT_EQ(shown(p->progresstext), "0%");
    EXPECT_EQ(seen.steps, 0);
    EXPECT_EQ(engine->service<eng::Audio>()->startedCount("Sounds/progress-small"), 0);
    tap("MenuCanvas/ProgressPanel/Window/Close");
    EXPECT_FALSE(animator("MenuCanvas/ProgressPanel")->getBool("up"));
    // The progress button is back once the panel has had 0.6 seconds to close.
    runFor(0.6);
    EXPECT_TRUE(visible("MenuCanvas/Buttons/Progress"));
}

TEST_F(Progress, TheFillEndsOnTheSavedFiguresWithTheJingleForItsSize) {
    struct Case {
        int yellow, blue, stones, levelStone;
        int percent;
        const char* jingle;
        float fillSpeed;
        int steps;  // 100 * fillSpeed + 2: the steps that fill and the one that ends
    } cases[] = {
        {30, 5, 3, 0, 42, "Sounds/progress-large", 0.5f, 52},
        {4, 0, 0, 0, 4, "Sounds/progress-small", 0.1f, 12},
        {6, 2, 0, 0, 8, "Sounds/progress-medium", 0.2f, 22},
        {66, 22, 5, 1, 100, "Sounds/progress-large", 0.5f, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + "%");
        PreferenceStore::SetInt("totalStars", c.yellow);
        PreferenceStore::SetInt("totalBlue", c.blue);
        PreferenceStore::SetInt("VarooStones", c.stones);
        PreferenceStore::SetInt("LevelStone", c.levelStone);
        open();
        engine->service<eng::Audio>()->clearStartedClips();
        Seen seen = openAndFill(c.yellow, c.blue);
        PlayerProgress* p = panel();
        // The percentage adds yellow stars, blue stars and the stone bonus: 30 + 5 + 7 is 42, and
        // 66 + 22 + 12 is 100.
        EXPECT_EQ(p->totalProgress, c.percent);
        EXPECT_NEAR(p->fillSpeed, c.fillSpeed, 1e-5);
        EXPECT_NEAR(seen.steps, c.steps, 1);
        EXPECT_FALSE(seen.overTotals) << "the shown counts never pass the saved ones";
        EXPECT_EQ(shown(p->progresstext), std::to_string(c.percent) + "%");
        EXPECT_EQ(shown(p->gStarText), std::to_string(c.yellow) + "/66");
        EXPECT_EQ(shown(p->bStarText), std::to_string(c.blue) + "/22");
        EXPECT_EQ(shown(p->stonesText), std::to_string(c.stones) + "/5");
        EXPECT_NEAR(p->goldFill->fillAmount, float(c.yellow) / 66, 0.02f);
        EXPECT_EQ(engine->service<eng::Audio>()->startedCount(c.jingle), 1);
        EXPECT_EQ(at("MenuCanvas/ProgressPanel/Window/Stones")->activeSelf(), c.stones > 0);
    }
}

TEST(ProgressBonus, StonesAddUpToTwelveWithTheLevelStone) {
    // The level stone counts 1 and the others 2, 2, 3 and 4 in turn. Four stones with it give 1 +
    // 2 + 2 + 3 = 8, four without it 11. Past the last stone the sum stays at 12 or 11.
    const int with[] = {1, 3, 5, 8, 12, 12}, without[] = {2, 4, 7, 11, 11, 11};
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(PlayerProgress::StoneBonus(s, true), with[s - 1]) << s;
        EXPECT_EQ(PlayerProgress::StoneBonus(s, false), without[s - 1]) << s;
    }
    // With no stones the flag alone earns nothing.
    EXPECT_EQ(PlayerProgress::StoneBonus(0, true), 0);
}

}  // namespace
