// The level clear: stars against the reward time, best stars and times kept, the next level
// opened, the count-down of the shown time, the blue-star and boss clears, the switches.
#include <chrono>
#include <cmath>
#include <thread>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/HeroScene.h"
#include "level/StopGamePlay.h"
#include "level/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

#include "platform/interface/Image.h"
#include "platform/interface/UIRect.h"
#include "platform/render/Sprite.h"
#include "platform/physics/Body.h"
#include "presentation/monitorDone.h"
#include "settings/BackgroundMusic.h"
#include "state/PreferenceStore.h"
#include "state/PreferenceStoreContext.h"

using state::PreferenceStore;

namespace {

// The results overlay beside the level: black, the results panel, the blue-star panel.
const char* kOverlay = R"(
  {"name": "Localization", "components": [{"type": "LocalizationManager"}]},
  {"name": "Music", "components": [{"type": "SoundSource", "clip": "Sounds/level-music", "loop": true}, {"type": "BackgroundMusic"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "ScreenTransition", "components": [{"type": "Animator"}]},
    {"name": "Results", "components": [{"type": "LevelClear", "succesSoundTime": 0.5,
        "blackBG": "Canvas/Results/Black", "currentTimeText": "Canvas/Results/Panel/Current",
        "BestTimeText": "Canvas/Results/Panel/Best", "LevelLabel": "Canvas/Results/Panel/Label",
        "RewardTimeText": "Canvas/Results/Panel/Reward", "CoinsText": "Canvas/Results/Panel/Coins",
        "stars": "Canvas/Results/Panel/Stars"}],
     "children": [
      {"name": "Black", "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
      {"name": "Panel", "active": false, "children": [
        {"name": "Current", "components": [{"type": "Text"}]},
        {"name": "Best", "components": [{"type": "Text"}]},
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Reward", "components": [{"type": "Text"}]},
        {"name": "Coins", "components": [{"type": "Text"}]},
        {"name": "Stars", "children": [
          {"name": "S0", "components": [{"type": "Image"}]}, {"name": "S1", "components": [{"type": "Image"}]},
          {"name": "S2", "components": [{"type": "Image"}]}]}]},
      {"name": "BluePanel", "active": false}]}]})";

// The `clear` pointer belongs to the scene that open() built last. A test that calls open() again
// gets a new LevelClear, so it must go on through `clear` and not keep its own copy of the old
// pointer.
struct LevelClearTest : test::HeroScene {
    LevelClear* clear = nullptr;

    // The values reset here are statics, which outlive an engine and would carry over from the
    // test before. They are cleared before open(), because open() waits on
    // LocalizationManager::instance and must see the one its own scene creates. The reward time of
    // 30 s is the base of the star counts expected in these tests.
    void SetUp() override {
        HeroScene::SetUp();
        LoadLevel::RewardTime = "00:30:00";
        LocalizationManager::instance = nullptr;
        StopGamePlay::ShouldStop = false;
        UIController::instance = nullptr;
        monitorDone::scenetoLoad.clear();
        open("Level 5");
    }

    // The level as the level menu leaves it: its loaded-level name set, the english table in.
    void open(const std::string& loadedName) {
        LoadLevel::LoadedLevelName = loadedName;
        // The clock is held while the scene is built and the table is awaited, so a varying number
        // of frames adds nothing to it. runClock() lets it go again.
        Timer::stop = true;
        build(0, 0.05f, kOverlay);
        clear = LevelClear::instance;
        ASSERT_NE(clear, nullptr);
        // The table needs real time, while headless frames can pass much faster, hence the sleep
        // before each step. The bound of 2000 rounds turns a table that never arrives into a
        // failed assertion below instead of a hang.
        for (int i = 0; i < 2000 && !LocalizationManager::instance->isReady; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the table is read on another thread
            step();
        }
        ASSERT_TRUE(LocalizationManager::instance->isReady);
        // A blue-star or boss finish earlier in the same test leaves the time scale at 0, which
        // would carry over into the newly opened level.
        engine->time().setTimeScale(1);
    }

    // The clock as it stops at the finish: `seconds` on it and `coins` collected.
    void runClock(float seconds, int coins) {
        // The clock must be running when a finish is called, since a finish on a stopped clock is
        // ignored. The seconds and their text are set together because the results open on the
        // time as it stood, before coins are taken off.
        Timer::stop = false;
        Timer::t = seconds;
        Timer::CurrentTime = Timer::Format(seconds);
        // Each coin takes one second off the final time of a normal clear: 34.5 s with 5 coins
        // gives 29.5 s.
        LevelManager::coinCount = coins;
    }

    // Passing true also finds inactive objects, which is needed because the results panel starts
    // inactive and its texts are read before it shows. The path must name an object with a Text.
    std::string text(const char* path) { return engine->find(path, true)->get<eng::Text>()->text; }
    int savedInt(const std::string& key, int fallback = 0) { return PreferenceStore::GetInt(key, fallback); }
    // A missing key reads as "none", so a time that was never saved can be told from a saved one.
    std::string savedString(const std::string& key) { return PreferenceStore::GetString(key, "none"); }
    // Real seconds of frames (the clear waits in real time, the count-down in scaled time).
    void wait(double seconds) { runFor(seconds); }
};

// Both limits are inclusive. With a reward time of 30 s, exactly 30.00 still earns three stars and
// exactly 50.00 still earns two; a hundredth more costs a star. One star is the least a clear
// gives, even at 600 s.
TEST(LevelClearRules, StarsAroundTheRewardTime) {
    float reward = 0;
    ASSERT_TRUE(LevelClear::ParseTime("00:30:00", reward));
    EXPECT_FLOAT_EQ(reward, 30);
    struct Case { float finalTime; int stars; } cases[] = {
        {0, 3}, {29.99f, 3}, {30.00f, 3}, {30.01f, 2}, {50.00f, 2}, {50.01f, 1}, {600, 1}};
    for (const Case& c : cases) EXPECT_EQ(LevelClear::StarsFor(c.finalTime, reward), c.stars) << c.finalTime;
}

// The three fields are minutes, seconds and hundredths: "01:05:50" is 60 + 5 + 0.50 = 65.5 s.
TEST(LevelClearRules, TimeTextsReadBackAndBadOnesAreRefused) {
    float s = -1;
    EXPECT_TRUE(LevelClear::ParseTime("01:05:50", s));
    EXPECT_FLOAT_EQ(s, 65.5f);
    EXPECT_TRUE(LevelClear::ParseTime("00:12:50", s));
    EXPECT_FLOAT_EQ(s, 12.5f);
    for (const char* bad : {"Not Added", "", "00:10", "00:10:00:00", "00:1x:00", "00,10,00", "::"}) {
        // The output is set to -1 before each bad text, which no good text yields, so the check
        // below proves that a refused text leaves the caller's value untouched.
        s = -1;
        EXPECT_FALSE(LevelClear::ParseTime(bad, s)) << bad;
        EXPECT_EQ(s, -1) << bad;
    }
}

// A scene name becomes a loaded name by putting a space before its number. The number must be
// positive and run to the end of the name, so "Level0", "Level-3" and "Level3a" give an empty
// string. SplitLoadedName goes the other way and insists on the space.
TEST(LevelClearRules, LoadedLevelNameOfALevelScene) {
    EXPECT_EQ(LoadLevel::LoadedNameForScene("Level12"), "Level 12");
    EXPECT_EQ(LoadLevel::LoadedNameForScene("Level1"), "Level 1");
    for (const char* bad : {"Map", "Level", "Level-3", "Level3a", "Title", "Level0"})
        EXPECT_EQ(LoadLevel::LoadedNameForScene(bad), "") << bad;
    std::string word;
    int n = 0;
    ASSERT_TRUE(LoadLevel::SplitLoadedName("Level 7", word, n));
    EXPECT_EQ(word, "Level");
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(LoadLevel::SplitLoadedName("Level7", word, n));
    EXPECT_FALSE(LoadLevel::SplitLoadedName("Level x", word, n));
}

// 34.5 s with 5 coins: the final time is 29.5 s, three stars against 30 s, and the shown time
// counts down from 34.5 in steps of 0.33 s to 29.5.
TEST_F(LevelClearTest, FirstClearCountsDownToTheFinalTime) {
    runClock(34.5f, 5);
    eng::Node& heroObject = hero->node();
    // The clock stop, the coin deduction and the disabling of the hero are checked before any
    // frame runs, so they must happen inside the call itself. The removal of the hero's body is
    // looked for a frame later.
    clear->Cleared();
    EXPECT_TRUE(Timer::stop);
    EXPECT_FLOAT_EQ(Timer::t, 29.5f);
    EXPECT_FALSE(hero->enabled()) << "the hero stays where it finished";
    step();
    EXPECT_EQ(heroObject.get<eng::Body>(), nullptr);

    // Keeps one entry per change of the shown time. Empty texts are skipped because the label
    // stays blank until the results come up, and repeats are skipped because one value stays on
    // screen for several frames.
    std::vector<std::string> shown;
    for (int i = 0; i < 240; ++i) {
        step();
        std::string now = text("Canvas/Results/Panel/Current");
        if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
    // Stops the test here if too few times were shown, since the lines below index the first three
    // entries.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Time: 00:34:50") << "the results open on the clock as it stopped";
    EXPECT_EQ(shown[1], "Time: 00:34:17");
    EXPECT_EQ(shown[2], "Time: 00:33:84");
    EXPECT_EQ(shown.back(), "Time: 00:29:50");
    // 34.5 less 15 steps of 0.33 is 29.55. A sixteenth step would give 29.22, below the final
    // time, so it stops at 29.5. With the opening value that makes 1 + 15 + 1 = 17 texts.
    EXPECT_EQ(shown.size(), 17u) << "15 steps of 0.33 s, then the last one clamped to 29.5";
    // Compares neighbours from the second entry on and leaves out the last pair, whose clamped
    // step is only about 0.05. The tolerance of 0.011 allows for texts cut to hundredths.
    for (size_t i = 2; i + 1 < shown.size(); ++i) {
        float a = 0, b = 0;
        // substr(6) drops the six characters of "Time: ", leaving the bare time that ParseTime
        // accepts.
        ASSERT_TRUE(LevelClear::ParseTime(shown[i - 1].substr(6), a));
        ASSERT_TRUE(LevelClear::ParseTime(shown[i].substr(6), b));
        EXPECT_NEAR(a - b, 0.33f, 0.011f) << shown[i];
    }

    EXPECT_EQ(clear->starsCount, 3);
    EXPECT_EQ(savedInt("Level5stars"), 3);
    EXPECT_EQ(savedInt("totalStars"), 3);
    EXPECT_EQ(savedInt("Level6"), 1) << "level 5's clear opens level 6";
    EXPECT_EQ(savedInt("levelsPlayed"), 1);
    EXPECT_EQ(savedString("Level5besttime"), "00:29:50") << "a first clear always keeps its time";
    EXPECT_EQ(text("Canvas/Results/Panel/Best"), "Best: 00:29:50");
    EXPECT_EQ(text("Canvas/Results/Panel/Label"), "Level 5");
    EXPECT_EQ(text("Canvas/Results/Panel/Coins"), "-5");
    EXPECT_EQ(text("Canvas/Results/Panel/Reward"), "00:30:00");
    EXPECT_TRUE(engine->find("Canvas/Results/Panel", true)->activeSelf());
    EXPECT_TRUE(StopGamePlay::ShouldStop) << "the count's end waits for the stars' animation to freeze the game";
    // The panel in this overlay has no animation to freeze the game, so the scale stays at 1
    // although the count-down has ended. ResultsOverlayTest uses the real template and sees it
    // reach 0.
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1);
    StopGamePlay::ShouldStop = true;
    EXPECT_EQ(engine->find("Canvas/Results/Black", true)->get<eng::Image>()->color.a, 0.67f);
}

// Stars and "totalStars" only ever rise, by the difference; the best time only improves.
TEST_F(LevelClearTest, LaterClearsKeepTheBestStarsAndTime) {
    // Times are judged after coins, against a reward of 30 s. In "better by two", 34.5 s less 5
    // coins is 29.5 s, worth three stars; the old count was 1, so the total goes from 4 to 6. In
    // "worse", 55 s earns one star, and the stored three stars, the total and the best time all
    // stay.
    struct Case {
        const char* what;
        int oldStars, oldTotal;
        const char* oldBest;
        float clock;
        int coins;
        int stars, total;
        const char* best;
    } cases[] = {
        {"worse", 3, 10, "00:25:00", 55, 0, 3, 10, "00:25:00"},
        {"better by one", 1, 10, "00:45:00", 40, 0, 2, 11, "00:40:00"},
        {"better by two", 1, 4, "01:10:00", 34.5f, 5, 3, 6, "00:29:50"},
        {"slower, same stars", 3, 3, "00:20:00", 25, 0, 3, 3, "00:20:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old values go into the store before the level is opened and finished, standing in
        // for an earlier clear. Each case overwrites all three keys, so nothing from the case
        // before it counts.
        PreferenceStore::SetInt("Level5stars", c.oldStars);
        PreferenceStore::SetInt("totalStars", c.oldTotal);
        PreferenceStore::SetString("Level5besttime", c.oldBest);
        // The end of a count-down leaves this flag set, so it is lowered before the next level
        // opens.
        StopGamePlay::ShouldStop = false;
        open("Level 5");
        runClock(c.clock, c.coins);
        clear->Cleared();
        wait(4);
        EXPECT_EQ(savedInt("Level5stars"), c.stars);
        EXPECT_EQ(savedInt("totalStars"), c.total);
        EXPECT_EQ(savedString("Level5besttime"), c.best);
    }
}

// The best time saved is the final one (coins taken off), written as the results come up, and
// never worse than the stored one: leaving at once, or being killed there, keeps the same.
TEST_F(LevelClearTest, TheSavedBestIsTheFinalTimeAndNeverWorse) {
    // 40 s less 15 coins is 25 s, which beats 30 s but not 20 s. With 10 s and 15 coins the result
    // would be negative, so it is held at "00:00:01", one hundredth of a second.
    struct Case {
        const char* oldBest;  // nullptr: none yet
        float clock;
        int coins;
        const char* best;
    } cases[] = {
        {"00:30:00", 40, 15, "00:25:00"},  // better once the fruit is taken off
        {"00:20:00", 40, 15, "00:20:00"},  // slower: the old best stays
        {nullptr, 40, 15, "00:25:00"},
        {"00:30:00", 10, 15, "00:00:01"},  // more fruit than seconds: the best stays a time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldBest ? c.oldBest : "no best yet");
        // Each case needs an empty store, above all the one with no best time yet, and a new
        // engine on a new headless configuration provides it. The old engine is destroyed first;
        // assigning directly would build the new one while the old still lived.
        engine.reset();
        engine = std::make_unique<eng::Engine>(test::headlessConfig());
        if (c.oldBest) PreferenceStore::SetString("Level5besttime", c.oldBest);
        StopGamePlay::ShouldStop = false;
        open("Level 5");
        runClock(c.clock, c.coins);
        clear->Cleared();
        // Stepping stops on the frame the coins text appears, which marks the results coming up.
        // The check after it therefore runs before the count-down is over and shows that the save
        // does not wait for it.
        for (int i = 0; i < 120 && text("Canvas/Results/Panel/Coins").empty(); ++i) step();
        ASSERT_FALSE(text("Canvas/Results/Panel/Coins").empty()) << "the results are up";
        EXPECT_EQ(savedString("Level5besttime"), c.best) << "at the moment the results show";
        clear->Map();  // the player leaves at once
        wait(1);
        EXPECT_EQ(savedString("Level5besttime"), c.best);
        // Or stays for the whole count-down.
        if (c.oldBest) PreferenceStore::SetString("Level5besttime", c.oldBest);
        else PreferenceStore::DeleteKey("Level5besttime");
        StopGamePlay::ShouldStop = false;
        // The second half starts again from the same old best time, in a newly opened level, and
        // this time lets the count-down run instead of leaving.
        open("Level 5");
        runClock(c.clock, c.coins);
        clear->Cleared();
        wait(2);
        EXPECT_EQ(savedString("Level5besttime"), c.best) << "after the count-down";
    }
}

// The game dies at every moment after a finish: cut off after 0, 1, 2 ... writes, it comes back
// with each group of values whole, as before the finish or as after it, never half.
TEST_F(LevelClearTest, AKillAtAnyMomentAfterAFinishLeavesEveryGroupWhole) {
    // Numbers are held as text too, so that one vector of strings can compare a whole group at
    // once. For a string value, "none" means that the key does not exist.
    struct Saved {
        const char* key;
        bool isString;
        std::string before, after;
    };
    // Each normal finish below is 20 s with 1 coin, so the final time is 19 s, worth three stars.
    // In "better clear" the old count is 1, so the total rises by two, from 7 to 9, and 19 s
    // replaces the old 70 s.
    struct Case {
        const char* what;
        const char* level;
        int finish;  // 0 finish, 1 blue-star exit, 2 boss
        std::vector<Saved> values;
    } cases[] = {
        {"first clear", "Level 5", 0,
         {{"Level6", false, "0", "1"}, {"levelsPlayed", false, "0", "1"}, {"Level5stars", false, "0", "3"},
          {"totalStars", false, "0", "3"}, {"Level5besttime", true, "none", "00:19:00"}}},
        {"better clear", "Level 5", 0,
         {{"Level6", false, "1", "1"}, {"levelsPlayed", false, "4", "5"}, {"Level5stars", false, "1", "3"},
          {"totalStars", false, "7", "9"}, {"Level5besttime", true, "01:10:00", "00:19:00"}}},
        {"blue-star exit", "Level 5", 1, {{"Level5bluestar", false, "0", "1"}, {"totalBlue", false, "2", "3"}}},
        {"boss", "Level 7", 2,
         {{"VarooStoneLevel 7", false, "0", "1"}, {"VarooStones", false, "1", "2"}, {"Level8", false, "0", "1"},
          {"levelsPlayed", false, "2", "3"}}},
    };
    // Reads the group in table order through the current engine, so the same call serves before
    // the finish and after the restart.
    auto snapshot = [&](const std::vector<Saved>& values) {
        std::vector<std::string> now;
        for (const Saved& v : values) now.push_back(v.isString ? savedString(v.key) : std::to_string(savedInt(v.key)));
        return now;
    };
    for (const Case& c : cases) {
        std::vector<std::string> before, after;
        for (const Saved& v : c.values) {
            before.push_back(v.before);
            after.push_back(v.after);
        }
        bool sawBefore = false, sawAfter = false;
        for (int cut = 0; cut <= 6; ++cut) {
            SCOPED_TRACE(testing::Message() << c.what << ", dead after " << cut << " writes");
            engine.reset();
            engine = std::make_unique<eng::Engine>(test::headlessConfig());
            for (const Saved& v : c.values) {
                // A time of "none" is left unwritten so that its key stays absent. Numbers are
                // written even when they are 0.
                if (v.isString && v.before != "none") PreferenceStore::SetString(v.key, v.before);
                if (!v.isString) PreferenceStore::SetInt(v.key, std::stoi(v.before));
            }
            StopGamePlay::ShouldStop = false;
            open(c.level);
            ASSERT_EQ(snapshot(c.values), before);
            // The limit is set only after the old values are stored and the level is open. Set
            // earlier, the preparation itself would use up the allowed writes.
            engine->service<state::PreferenceStoreContext>()->storage()->stopWritingAfter(cut);
            runClock(20, 1);
            if (c.finish == 0) clear->Cleared();
            else if (c.finish == 1) clear->ClearedBlueStar();
            else clear->ClearedBossLevel("Boss1");
            wait(1.5);
            // The next run, on what reached the file.
            eng::EngineConfig config = engine->config();
            // The configuration was copied first because it goes away with the engine. Reusing it
            // makes the next engine read the same saved file, where a new headless configuration
            // would start empty.
            engine.reset();
            engine = std::make_unique<eng::Engine>(config);
            std::vector<std::string> found = snapshot(c.values);
            // The whole group must match one side. A first clear that kept "Level6" as 1 but
            // "totalStars" as 0 equals neither list and fails.
            EXPECT_TRUE(found == before || found == after) << testing::PrintToString(found);
            sawBefore = sawBefore || found == before;
            sawAfter = sawAfter || found == after;
        }
        // Without this the test could pass with every cut falling before the write, or every one
        // after it, and prove nothing about the moment between.
        EXPECT_TRUE(sawBefore && sawAfter) << c.what << ": the cuts fell on both sides of the write";
    }
}

// The first finish wins, whatever kind follows it. The expected values are those of a single 20 s
// clear: one level played, three stars, no stone and no blue star.
TEST_F(LevelClearTest, ASecondFinishDoesNothing) {
    runClock(20, 0);
    clear->Cleared();
    clear->Cleared();
    clear->ClearedBossLevel("Boss1");
    clear->ClearedBlueStar();
    wait(3);
    EXPECT_EQ(savedInt("levelsPlayed"), 1);
    EXPECT_EQ(savedInt("totalStars"), 3);
    EXPECT_EQ(savedInt("VarooStones"), 0);
    EXPECT_EQ(savedInt("Level5bluestar"), 0);
    EXPECT_EQ(engine->sceneIndex("x"), -1);

    // Nor does any finish while the clock never ran.
    open("Level 5");
    Timer::stop = true;
    // The saves persist across open(), so levelsPlayed is still 1 from the first half, and a
    // finish that was wrongly accepted would make it 2.
    clear->Cleared();
    wait(2);
    EXPECT_EQ(savedInt("levelsPlayed"), 1);
}

// The results still appear with the time scale at 0 because the clear waits in real time. HasKey
// is used for the keys that must not exist, since reading them with a fallback of 0 would hide a
// stored 0.
TEST_F(LevelClearTest, BlueStarFinishOpensNoLevelAndWritesNoStars) {
    runClock(20, 3);
    clear->ClearedBlueStar();
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0) << "the game stops at the secret exit";
    EXPECT_FLOAT_EQ(Timer::t, 20) << "no coin deduction";
    wait(2);
    EXPECT_EQ(savedInt("Level5bluestar"), 1);
    EXPECT_EQ(savedInt("totalBlue"), 1);
    EXPECT_FALSE(PreferenceStore::HasKey("Level6"));
    EXPECT_FALSE(PreferenceStore::HasKey("Level5stars"));
    EXPECT_FALSE(PreferenceStore::HasKey("Level5besttime"));
    EXPECT_EQ(savedInt("levelsPlayed"), 0);
    EXPECT_TRUE(engine->find("Canvas/Results/BluePanel", true)->activeSelf());
    EXPECT_FALSE(engine->find("Canvas/Results/Panel", true)->activeSelf());
}

// Both runs share one store. In the second, "Level5bluestar" is already 1, so the total stays at 1
// while the panel still shows. The key belongs to one level, which is why level 4 then raises the
// total to 2.
TEST_F(LevelClearTest, TheSameBlueStarCountsOnce) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        open("Level 5");
        runClock(20, 0);
        clear->ClearedBlueStar();
        wait(2);
        EXPECT_TRUE(engine->find("Canvas/Results/BluePanel", true)->activeSelf());
        EXPECT_EQ(savedInt("Level5bluestar"), 1);
        EXPECT_EQ(savedInt("totalBlue"), 1);
    }
    open("Level 4");
    runClock(20, 0);
    clear->ClearedBlueStar();
    wait(2);
    EXPECT_EQ(savedInt("totalBlue"), 2) << "another level's blue star still counts";
}

// The stone's key is built from the loaded name, space included, unlike "Level7stars" or "Level8".
// A second win counts as another level played but not as another stone, and the message changes to
// say so.
TEST_F(LevelClearTest, BossClearAwardsTheStoneOnce) {
    const std::string stoneKey = "VarooStoneLevel 7";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        open("Level 7");
        runClock(80, 2);
        clear->ClearedBossLevel("Boss1");
        EXPECT_FLOAT_EQ(engine->time().timeScale(), 0);
        wait(3);
        EXPECT_EQ(savedInt(stoneKey), 1);
        EXPECT_EQ(savedInt("VarooStones"), 1) << "the stone counts once";
        EXPECT_EQ(savedInt("Level8"), 1);
        EXPECT_EQ(savedInt("levelsPlayed"), round);
        EXPECT_EQ(text("Canvas/Results/Panel/Current"),
                  round == 1 ? "Boss beaten! You found a Varoo stone." : "Boss beaten again! The stone is already yours.");
        EXPECT_EQ(text("Canvas/Results/Panel/Label"), "Sky Raider defeated!");
        EXPECT_FALSE(PreferenceStore::HasKey("Level7stars"));
        EXPECT_FALSE(PreferenceStore::HasKey("Level7besttime")) << "no count-down after a boss";
    }
}

// The finish sound follows "soundOn"; the victory tune follows "musicOn" and, while off,
// leaves the level's music off too.
TEST_F(LevelClearTest, SoundAndMusicSwitches) {
    // The switches are 0 or 1, so each doubles as the number of times its sound is expected to
    // start.
    struct Case { int soundOn, musicOn; } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sound " << c.soundOn << " music " << c.musicOn);
        // The switches are stored before the level opens, so that its music and results are built
        // with them in place.
        PreferenceStore::SetInt("soundOn", c.soundOn);
        PreferenceStore::SetInt("musicOn", c.musicOn);
        open("Level 5");
        auto* audio = eng::Engine::current().service<eng::Audio>();
        // Clips started while the level opened, or in the case before, are forgotten here, so the
        // counts below cover this finish alone.
        audio->clearStartedClips();
        auto* music = engine->find("Music")->get<eng::SoundSource>();
        runClock(20, 0);
        clear->Cleared();
        step();
        EXPECT_EQ(audio->startedCount("Sounds/successful"), c.soundOn);
        wait(2);
        EXPECT_EQ(audio->startedCount("Sounds/Victory"), c.musicOn);
        EXPECT_FALSE(music->enabled()) << "the level's music makes way";
        // The music is looked at again after a further wait, to catch it being switched back on
        // once the victory tune's time has passed.
        wait(2);
        if (!c.musicOn) {
            EXPECT_FALSE(music->enabled()) << "the music stays off";
        }
    }
}

TEST_F(LevelClearTest, RestartAndMapCloseTheScreenOnTheirScene) {
    auto* audio = eng::Engine::current().service<eng::Audio>();
    audio->clearStartedClips();
    clear->Restart();
    // Restart asks for the scene that is running, which this fixture names "Test", and not for one
    // derived from the loaded name "Level 5".
    EXPECT_EQ(monitorDone::scenetoLoad, "Test");
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0);
    // The sounds are counted before Map() is called, which would otherwise be able to add to them.
    EXPECT_EQ(audio->startedCount("Sounds/menu-click"), 1);
    EXPECT_EQ(audio->startedCount("Sounds/transition-close"), 1);
    clear->Map();
    EXPECT_EQ(monitorDone::scenetoLoad, "Map");
    EXPECT_EQ(clear->scene, "Map");
}

}  // namespace

namespace {

// Built on the plain engine fixture, without the hero scene, so the test has to reset the shared
// statics and set the clock itself.
struct ResultsOverlayTest : test::EngineFixture {};

// The overlay as levels use it: the results animation plays the three star sounds and, with
// the count-down, freezes the game.
TEST_F(ResultsOverlayTest, TemplateShowsStarsAndFreezesTheGame) {
    LocalizationManager::instance = nullptr;
    PlayerController::instance = nullptr;  // no hero in this scene (an earlier test's may linger)
    StopGamePlay::ShouldStop = false;
    LoadLevel::LoadedLevelName = "Level 3";
    LoadLevel::RewardTime = "00:30:00";
    LevelManager::coinCount = 0;
    ASSERT_TRUE(load(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "SoundSource", "playOnEnable": false}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "LevelClear", "template": "UI/LevelClear"}]}]})"))
        << engine->lastContentError();
    LevelClear* clear = LevelClear::instance;
    ASSERT_NE(clear, nullptr);
    auto* audio = eng::Engine::current().service<eng::Audio>();
    // The clock has to be running for the finish to count. 40 s with no coins lies between the
    // limits of 30 and 50 s, so two stars are due.
    Timer::stop = false;
    Timer::t = 40;
    Timer::CurrentTime = Timer::Format(40);
    clear->Cleared();
    runFor(5);
    EXPECT_EQ(clear->starsCount, 2);
    // One sound plays for each of the three stars: two full and one empty.
    EXPECT_EQ(audio->startedCount("Sounds/star_full"), 2);
    EXPECT_EQ(audio->startedCount("Sounds/star-empty"), 1);
    EXPECT_TRUE(StopGamePlay::ShouldStop);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0) << "stars and count-down both over: the game stands still";
    EXPECT_EQ(PreferenceStore::GetString("Level3besttime"), "00:40:00");
    // two stars read from the left: full, full, empty
    eng::Node* stars = engine->find("Canvas/LevelClear/Results/Stars", true);
    ASSERT_NE(stars, nullptr);
    std::vector<std::pair<float, std::string>> shown;
    // Pairs each star's screen x with its picture and sorts by x, so the check follows what the
    // player reads from left to right and not the order of the children in the template.
    for (int i = 0; i < stars->childCount(); ++i) {
        eng::Node* star = stars->child(i);
        shown.emplace_back(star->get<eng::UIRect>()->screenRect().x, star->get<eng::Image>()->sprite->resourcePath());
    }
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].second, "Levels/Star-Full-Big");
    EXPECT_EQ(shown[1].second, "Levels/Star-Full-Big");
    EXPECT_EQ(shown[2].second, "Levels/Star-Empty");
}

}  // namespace
