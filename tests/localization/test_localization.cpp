// Language tables, labels, the language menu and the title screen's first run.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <locale>
#include <thread>
#include <sstream>

#include <nlohmann/json.hpp>

#include "flow/LevelClear.h"
#include "level/Timer.h"
#include "localization/ButtonTranslator.h"
#include "localization/FixCultureRuntime.h"
#include "localization/LanguageController.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizationManager.h"
#include "localization/MakeBold.h"
#include "platform/interface/Button.h"
#include "platform/interface/Image.h"
#include "platform/render/Sprite.h"
#include "platform/interface/Text.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using eng::LogCapture;
using eng::LogLevel;
using state::PreferenceStore;

namespace {

// Follows the saved "currentLanguage" to the words and pictures on screen: the preference names a
// table, the LocalizationManager reads it on another thread, and labels refresh when it arrives.
// The fixture loads small JSON scenes, or the real title screen, and steps frames until the table
// is in, so a test has to wait before it looks at words. The manager is reached through a static
// pointer that outlives each engine, hence the reset in SetUp. Tests without the fixture cover
// table parsing, picture paths and time texts, which need no engine.
struct LocalizationTest : test::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        LocalizationManager::instance = nullptr;
    }
    LocalizationManager* manager() { return LocalizationManager::instance; }
    // Frames until `done` holds; the table is read on another thread, so frames take a
    // millisecond of wall-clock time each (two seconds at most).
    template <class F> void frameUntil(F done) {
        // Running out of passes is not reported here, so callers check the awaited state
        // themselves afterwards.
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        }
    }
    // The null test comes first: without a manager the wait ends at once and isReady is not read
    // through a null pointer.
    void waitForTable() { frameUntil([&] { return !manager() || manager()->isReady; }); }
    // The path must lead to a node with a Text, as neither pointer is checked on the way.
    std::string text(const std::string& path) { return engine->find(path, true)->get<eng::Text>()->text; }
    bool loadLabels(const std::string& language) {
        // An empty name writes nothing, which leaves the case of a player who has not chosen a
        // language yet.
        if (!language.empty()) PreferenceStore::SetString("currentLanguage", language);
        // One manager and three labels: a plain entry, the credits entry whose label gets extra
        // line breaks, and a key that is in no table, for the fallback words.
        return load(R"({"objects": [
          {"name": "Localization", "components": [{"type": "LocalizationManager"}]},
          {"name": "Best", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "best"}]},
          {"name": "Credits", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "credit-body"}]},
          {"name": "Nowhere", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "no-such-key"}]}]})");
    }
};

TEST_F(LocalizationTest, LoadsTheSavedLanguageInTheBackground) {
    LogCapture log;
    ASSERT_TRUE(loadLabels("")) << engine->lastContentError();
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(text("Best"), "missing text") << "until the read ends every label shows the missing text";
    waitForTable();
    ASSERT_TRUE(manager()->isReady);
    // The count is the english table's, however many words it grows to.
    std::string table;
    ASSERT_TRUE(eng::Resources::readFile(test::contentDir() / "languages" / "english.json", table));
    // Counting raw items matches the dictionary only while each key is there once with a text
    // value, since parsing leaves out repeats and broken entries.
    size_t entries = nlohmann::json::parse(table)["items"].size();
    EXPECT_GT(entries, 60u);
    EXPECT_TRUE(log.contains("Data loaded, dictionary contains: " + std::to_string(entries) + " entries", LogLevel::Info));
    EXPECT_EQ(manager()->GetLocalizedValue("best"), "Best");
    EXPECT_EQ(manager()->GetLocalizedValue("l-12"), "Level 12");
    EXPECT_EQ(manager()->GetLocalizedValue("nope"), "missing text");
    EXPECT_EQ(text("Best"), "Best") << "labels refresh when the table arrives";
    EXPECT_EQ(text("Nowhere"), "missing text");
    EXPECT_EQ(engine->findAll<LocalizationManager>().size(), 1u);

    // A second manager (the title screen opened again) gives way to the first.
    ASSERT_TRUE(loadLabels("")) << engine->lastContentError();
    step();
    EXPECT_EQ(engine->findAll<LocalizationManager>().size(), 1u);
    // Checked one step after the reload and without a wait, so the table already read has to
    // survive the second load.
    EXPECT_TRUE(manager()->isReady);
}

// Two choices in quick succession: the table chosen last is the one in use, even when the
// earlier one (here a very large table) arrives after it.
TEST_F(LocalizationTest, TheLatestLanguageChosenWins) {
    namespace fs = std::filesystem;
    fs::path content = engine->config().dataDir / "content";
    fs::create_directories(content / "languages");
    // Builds a private content folder out of links to the shipped one. Only the languages folder
    // is real, so the extra table can be added without touching shipped files.
    for (const auto& entry : fs::directory_iterator(test::contentDir()))
        if (entry.path().filename() != "languages") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    fs::copy_file(test::contentDir() / "languages" / "english.json", content / "languages" / "english.json");
    {
        std::ofstream big(content / "languages" / "zulu.json");
        big << R"({"items": [{"key": "best", "value": "Okuhle kakhulu"})";
        // The raw string ends at the first )" so that the number can be spliced in: i = 7 writes
        // the key "filler7". The 300000 entries keep this read busy long after the small english
        // one is done.
        for (int i = 0; i < 300000; ++i) big << R"(, {"key": "filler)" << i << R"(", "value": "a long enough filler value to take time"})";
        big << "]}";
    }
    eng::EngineConfig config = engine->config();
    config.contentDir = content;
    // The old engine is destroyed first. Assigning the new one directly would build it while the
    // old one is still alive.
    engine.reset();
    engine = std::make_unique<eng::Engine>(config);
    ASSERT_TRUE(loadLabels("")) << engine->lastContentError();
    waitForTable();
    ASSERT_TRUE(manager()->isReady);
    manager()->LoadLocalizedText("zulu.json");
    // Follows with no frame in between, so the large read is still under way when the second
    // choice is made.
    manager()->LoadLocalizedText("english.json");
    frameUntil([&] { return manager()->isReady; });
    // The passes take at least 1500 x 2 ms, three seconds. If the late table were applied, "best"
    // would turn into "Okuhle kakhulu" within that time.
    for (int i = 0; i < 1500; ++i) {  // long enough for the large table to arrive too
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step();
    }
    EXPECT_EQ(manager()->GetLocalizedValue("best"), "Best");
    EXPECT_EQ(text("Best"), "Best");
}

TEST_F(LocalizationTest, CreditsBodyGetsItsLineBreaks) {
    ASSERT_TRUE(loadLabels("english"));
    waitForTable();
    std::string body = manager()->GetLocalizedValue("credit-body");
    ASSERT_NE(body, "missing text");
    EXPECT_NE(body.find('\n'), std::string::npos) << "the table's own line breaks come through";
    // The three breaks on each side are not part of what GetLocalizedValue returns. They are added
    // on the way to the label.
    EXPECT_EQ(text("Credits"), "\n\n\n" + body + "\n\n\n");
}

// The saved language becomes part of a path: anything but lower-case letters is refused.
TEST_F(LocalizationTest, ATamperedLanguageReadsAsAMissingTable) {
    // The names break the letters-only rule in different ways, among them dots and slashes, a
    // capital, a space and a file extension.
    for (const char* bad : {"../../etc/passwd", "English", "chinese/../english", "", "sp anish", "english.json"}) {
        SCOPED_TRACE(bad);
        LocalizationManager::instance = nullptr;
        PreferenceStore::SetString("currentLanguage", bad);
        LogCapture log;
        ASSERT_TRUE(load(R"({"objects": [{"name": "Localization", "components": [{"type": "LocalizationManager"}]},
          {"name": "Best", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "best"}]}]})"));
        // A fixed number of frames, because isReady has to stay false here and waiting for it
        // would use up the full two seconds for each name.
        step(5);
        EXPECT_FALSE(manager()->isReady);
        EXPECT_TRUE(manager()->localizedText.empty());
        EXPECT_EQ(text("Best"), "missing text");
        // Exactly one error: the refusal is logged once, not again for the label or on later
        // frames.
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        // All the names share one engine, so the manager is removed by hand before the next name
        // gets its own.
        engine->destroyImmediate(&manager()->node());
    }
    // A well-formed name without a table: the read's error, and still no words.
    LocalizationManager::instance = nullptr;
    PreferenceStore::SetString("currentLanguage", "klingon");
    LogCapture log;
    ASSERT_TRUE(load(R"({"objects": [{"name": "Localization", "components": [{"type": "LocalizationManager"}]}]})"));
    // Waits for the error rather than the ready flag. This name passes the letters check, so the
    // failure comes only from the background read.
    frameUntil([&] { return log.count(LogLevel::Error) > 0; });
    EXPECT_FALSE(manager()->isReady);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST(LocalizationDataTest, MalformedTablesAndEntries) {
    LocalizationData data;
    std::string error;
    std::vector<std::string> problems;
    for (const char* bad : {"{", "[]", R"({"items": 3})", R"({"entries": []})"}) {
        // Emptied for each document, so that a message left by the one before can't satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(LocalizationData::parse(bad, data, error, problems)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    problems.clear();
    // Of the six items only a = "1" and d = "4" are kept. The entry b without a value, the bare 7,
    // the second a and the number under c make the four problems counted below.
    ASSERT_TRUE(LocalizationData::parse(R"({"items": [{"key": "a", "value": "1"}, {"key": "b"}, 7,
        {"key": "a", "value": "2"}, {"key": "c", "value": 5}, {"key": "d", "value": "4"}]})", data, error, problems));
    ASSERT_EQ(data.items.size(), 2u);
    EXPECT_EQ(data.items[0].key, "a");
    EXPECT_EQ(data.items[0].value, "1") << "the first of a repeated key is kept";
    EXPECT_EQ(data.items[1].key, "d");
    EXPECT_EQ(problems.size(), 4u);
}

// Dashes turn into folders below the language, so "Settings-Credits-Back" gives
// Settings/Credits/Back, and a name without a dash goes under Gameplay. A music or sound name ends
// in -On or -Off by its own switch alone: "Pause-Sound" with music on and sound off gives
// Pause/Sound-Off.
TEST(ButtonTranslatorPaths, PicturesByNameLanguageAndSwitch) {
    struct Case { const char* name; const char* lang; bool music, sound; const char* path; } cases[] = {
        {"Settings-music", "english", true, true, "TransltableUIs/english/Settings/Music-On"},
        {"Settings-music", "english", false, true, "TransltableUIs/english/Settings/Music-Off"},
        {"Pause-Sound", "chinese", true, false, "TransltableUIs/chinese/Pause/Sound-Off"},
        {"Settings-Credits-Back", "spanish", true, true, "TransltableUIs/spanish/Settings/Credits/Back"},
        {"Play", "chinese", true, true, "TransltableUIs/chinese/Gameplay/Play"},
    };
    for (const Case& c : cases) EXPECT_EQ(ButtonTranslator::PicturePath(c.name, c.lang, c.music, c.sound), c.path) << c.name;
}

TEST_F(LocalizationTest, MakeBoldFollowsTheLanguage) {
    PreferenceStore::SetString("currentLanguage", "chinese");
    // The list says "Chinese" while the stored name is "chinese", so the match has to ignore case.
    ASSERT_TRUE(load(R"({"objects": [{"name": "L", "components": [{"type": "Text", "text": "a"},
        {"type": "MakeBold", "languages": ["Chinese"]}]}]})")) << engine->lastContentError();
    auto* label = engine->find("L")->get<eng::Text>();
    EXPECT_EQ(label->fontStyle, eng::Text::FontStyle::Bold);
    PreferenceStore::SetString("currentLanguage", "english");
    step();
    EXPECT_EQ(label->fontStyle, eng::Text::FontStyle::Bold) << "applied only when the text changes";
    label->text = "b";
    step();
    EXPECT_EQ(label->fontStyle, eng::Text::FontStyle::Normal);
}

// The title screen: the language panel on the first run, the cover afterwards.
TEST_F(LocalizationTest, TitleFirstRunAsksForTheLanguageThenShowsTheCover) {
    // The whole test rests on an empty store, as a saved language would open the cover instead.
    ASSERT_FALSE(PreferenceStore::HasKey("currentLanguage"));
    ASSERT_TRUE(engine->loadSceneNow("Title")) << engine->lastContentError();
    // Loading the title stores the default itself. From here on the key exists although the panel
    // is still asking, so the key's presence no longer tells a first run.
    EXPECT_EQ(PreferenceStore::GetString("currentLanguage"), "english");
    EXPECT_TRUE(engine->find("Title/LanguageCanvas/LanguagePanel", true)->activeInHierarchy());
    EXPECT_FALSE(engine->find("Title/CoverCanvas/Cover", true)->activeInHierarchy());
    waitForTable();
    EXPECT_EQ(text("Title/LanguageCanvas/LanguagePanel/Heading"), "Choose your language");
    EXPECT_TRUE(engine->find("Title/LanguageCanvas/LanguagePanel/Languages/English/itembg/fill", true)->activeSelf());

    // Choosing Chinese: saved, marked, its table loaded, labels and pictures refreshed.
    LogCapture log;
    engine->find("Title/LanguageCanvas/LanguagePanel/Languages/Chinese", true)->get<eng::Button>()->press();
    // No frame has run since the press: the preference, the marks and the button picture change at
    // once, and only the words wait for the table.
    EXPECT_EQ(PreferenceStore::GetString("currentLanguage"), "chinese");
    EXPECT_TRUE(engine->find("Title/LanguageCanvas/LanguagePanel/Languages/Chinese/itembg/fill", true)->activeSelf());
    EXPECT_FALSE(engine->find("Title/LanguageCanvas/LanguagePanel/Languages/English/itembg/fill", true)->activeSelf());
    auto* play = engine->find("Title/CoverCanvas/Cover/Buttons/Play", true)->get<eng::Image>();
    ASSERT_NE(play->sprite, nullptr);
    EXPECT_EQ(play->sprite->resourcePath(), "TransltableUIs/chinese/Gameplay/Play");
    // The capture began after the english table had arrived, so this message belongs to the
    // chinese one.
    frameUntil([&] { return log.contains("Data loaded"); });
    EXPECT_EQ(manager()->GetLocalizedValue("best"), "最佳");
    EXPECT_EQ(text("Title/LanguageCanvas/LanguagePanel/Heading"), "选择语言");

    // The tap also played the switch to the cover.
    runFor(1);
    EXPECT_FALSE(engine->find("Title/LanguageCanvas/LanguagePanel", true)->activeSelf());
    EXPECT_TRUE(engine->find("Title/CoverCanvas/Cover", true)->activeSelf());
    EXPECT_FLOAT_EQ(engine->find("Title/CoverCanvas/Cover/Buttons", true)->localScale().x, 1);

    // Every later run opens on the cover.
    ASSERT_TRUE(engine->loadSceneNow("Title")) << engine->lastContentError();
    EXPECT_FALSE(engine->find("Title/LanguageCanvas/LanguagePanel", true)->activeSelf());
    EXPECT_TRUE(engine->find("Title/CoverCanvas/Cover", true)->activeSelf());
    // No frame has been run since the load, so the buttons must start at full size instead of
    // growing in as they do after the first choice.
    EXPECT_FLOAT_EQ(engine->find("Title/CoverCanvas/Cover/Buttons", true)->localScale().x, 1);
    EXPECT_EQ(PreferenceStore::GetString("currentLanguage"), "chinese");
}

TEST_F(LocalizationTest, MapPlaceholderLoads) {
    ASSERT_TRUE(engine->loadSceneNow("Map")) << engine->lastContentError();
}

// A locale that writes "12,5" is in force; time texts still read and write with ".".
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(InvariantCulture, TimeTextsReadTheSameUnderAnyLocale) {
    // The locale takes ownership of the facet and deletes it with its last copy, so the new needs
    // no matching delete. The previous global locale is kept for the end of the test.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::ostringstream hostile;
    hostile.imbue(std::locale());
    hostile << 12.5;
    EXPECT_EQ(hostile.str(), "12,5") << "the comma locale is in force";
    float s = 0;
    // The last part counts hundredths: 0 minutes, 12 seconds and 50 hundredths make 12.5.
    EXPECT_TRUE(LevelClear::ParseTime("00:12:50", s));
    EXPECT_FLOAT_EQ(s, 12.5f);
    FixCultureRuntime::FixCulture();
    // A stream copies the global locale when it is constructed, so a new one is needed here. The
    // earlier stream would go on writing a comma.
    std::ostringstream fixed;
    fixed << 12.5;
    EXPECT_EQ(fixed.str(), "12.5");
    EXPECT_TRUE(LevelClear::ParseTime("00:12:50", s));
    EXPECT_FLOAT_EQ(s, 12.5f);
    EXPECT_EQ(Timer::Format(12.5f), "00:12:50");
    // The global locale belongs to the whole process and would leak into later tests. The checks
    // above are all EXPECTs, so a failed one still reaches this line.
    std::locale::global(before);
}

}  // namespace
