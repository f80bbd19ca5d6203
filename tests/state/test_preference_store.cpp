// The preference store: three entries per value, reads that fall back to the default when
// the check fails, and the key catalogue's defaults.
#include <cmath>
#include <limits>
#include <set>

#include "platform/storage/Md5.h"
#include "platform/storage/PrefStorage.h"
#include "state/PreferenceSecrets.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "support/TestEngine.h"

using namespace state;
using eng::LogCapture;
using eng::LogLevel;

namespace {

// Tests the store from both sides: values go in through PreferenceStore and are inspected in the
// raw storage beneath it, or are altered there and read back through the store. A stored value has
// its own entry plus two companions, an index into the table keys and a digest that covers the
// value's text. The fixture loads the secrets itself and recomputes that digest, so a change to
// the digest format shows up here. The last tests do without the fixture: one starts an engine
// with no settings file, the other checks how keys are spelled.
struct PreferenceStoreTest : test::EngineFixture {
    eng::PrefStorage* raw = nullptr;
    PreferenceSecrets secrets;
    // The base SetUp has to come first, since the engine is used right after it. A failed
    // assertion here makes the framework skip the test body, so no test runs with a null raw or
    // empty secrets.
    void SetUp() override {
        EngineFixture::SetUp();
        raw = engine->service<eng::PrefStorage>();
        ASSERT_NE(raw, nullptr);
        std::string error;
        auto s = PreferenceSecrets::load(test::contentDir(), error);
        ASSERT_TRUE(s) << error;
        secrets = *s;
    }
    // Joins type tag, private key, chosen table key and value text with underscores before
    // hashing. For 0.5f stored with index 2 the input is "float_", the private key, "_", the third
    // table key and "_500".
    std::string expectedDigest(const std::string& tag, int index, const std::string& text) const {
        return eng::md5Hex(tag + "_" + secrets.privateKey + "_" + secrets.tableKeys[size_t(index)] + "_" + text);
    }
    // The digest stored beside key matches the one computed from its stored index.
    void expectCompanions(const std::string& key, const std::string& tag, const std::string& text) {
        ASSERT_TRUE(raw->hasKey(PreferenceStore::indexKey(key))) << key;
        // The fallback of -1 lies outside 0 to 4, so an index that cannot be read stops at the
        // range checks and never reaches tableKeys.
        int index = raw->getInt(PreferenceStore::indexKey(key), -1);
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 4);
        EXPECT_EQ(raw->findString(PreferenceStore::checkKey(key)), expectedDigest(tag, index, text)) << key;
    }
};

TEST_F(PreferenceStoreTest, FreshInstallationReadsCatalogueDefaults) {
    ASSERT_TRUE(PreferenceStore::ready());
    const std::string level = SavedKeys::levelKey(1);
    // GetInt without a second argument falls back to 0, which is the wanted default for these
    // keys. Settings with another default, like the music switch below, must pass it at the call.
    for (const std::string& key : {level, SavedKeys::stars(level), SavedKeys::blueStar(level), std::string(SavedKeys::kTotalStars),
                                   std::string(SavedKeys::kUnlockedAreas), SavedKeys::story("7"), std::string(SavedKeys::kRateUs)})
        EXPECT_EQ(PreferenceStore::GetInt(key), 0) << key;
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kMusicOn, SavedKeys::kMusicOnDefault), 1);
    EXPECT_EQ(PreferenceStore::GetFloat(SavedKeys::kHorizontalScroll, SavedKeys::kHorizontalScrollDefault), 0.1374366f);
    EXPECT_EQ(PreferenceStore::GetFloat(SavedKeys::kVerticalScroll), 0.0f);
    EXPECT_EQ(PreferenceStore::GetString(SavedKeys::bestTime(level), SavedKeys::kBestTimeDefault), "00:00:00");
    EXPECT_EQ(PreferenceStore::GetString(SavedKeys::kCurrentLanguage), "");
    // An empty string from GetString does not mean that an entry exists; only HasKey tells the two
    // apart.
    EXPECT_FALSE(PreferenceStore::HasKey(SavedKeys::kCurrentLanguage));
    // Reads never write anything.
    EXPECT_FALSE(raw->hasKey(PreferenceStore::checkKey(level)));
}

TEST_F(PreferenceStoreTest, HorizontalScrollHalfIsDigestedAsFiveHundred) {
    ASSERT_TRUE(PreferenceStore::SetFloat(SavedKeys::kHorizontalScroll, 0.5f));
    // The raw entry keeps the float itself; only the digest uses the scaled text, here 0.5 * 1000
    // = 500.
    EXPECT_EQ(raw->getFloat(SavedKeys::kHorizontalScroll, -1), 0.5f);
    expectCompanions(std::string(SavedKeys::kHorizontalScroll), "float", "500");
    EXPECT_EQ(PreferenceStore::GetFloat(SavedKeys::kHorizontalScroll, SavedKeys::kHorizontalScrollDefault), 0.5f);
}

TEST_F(PreferenceStoreTest, ValueTextsOfTheDigest) {
    struct FloatCase {
        float value;
        const char* text;
    } floats[] = {
        {0.5f, "500"}, {1.0f, "1000"}, {0.0f, "0"}, {-0.0f, "0"}, {0.1374366f, "137"}, {0.2248994f, "224"},
        {-0.25f, "-250"}, {-0.0001f, "-1"}, {0.0009f, "0"},
        // The product is taken in single precision: 0.7f * 1000 rounds to 700 (699.99998... in double).
        {0.7f, "700"},
    };
    // A float's text is the value times 1000, rounded down and not towards zero: -0.0001f gives
    // -0.1 and so "-1", while 0.0009f gives 0.9 and so "0". Negative zero must give plain "0",
    // without a sign. Floats that differ only below a thousandth can share a text, as 0.0f and
    // 0.0009f do.
    for (const auto& c : floats) EXPECT_EQ(PreferenceStore::valueText(c.value), c.text) << c.value;
    EXPECT_EQ(PreferenceStore::valueText(7), "7");
    EXPECT_EQ(PreferenceStore::valueText(-5), "-5");
    EXPECT_EQ(PreferenceStore::valueText(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(PreferenceStore::valueText(std::string_view("12:03:45")), "12:03:45");
}

TEST_F(PreferenceStoreTest, EachTypeRoundTripsWithItsCompanions) {
    ASSERT_TRUE(PreferenceStore::SetInt("Level3stars", -5));
    ASSERT_TRUE(PreferenceStore::SetString("Level3besttime", "01:02:03"));
    ASSERT_TRUE(PreferenceStore::SetString(SavedKeys::kCurrentLanguage, "chinese"));
    ASSERT_TRUE(PreferenceStore::SetFloat(SavedKeys::kVerticalScroll, 0.7f));
    // Each default passed here differs from the stored value, so a read that wrongly fell back
    // would fail the test.
    EXPECT_EQ(PreferenceStore::GetInt("Level3stars", 9), -5);
    EXPECT_EQ(PreferenceStore::GetString("Level3besttime", "00:00:00"), "01:02:03");
    EXPECT_EQ(PreferenceStore::GetString(SavedKeys::kCurrentLanguage, "english"), "chinese");
    EXPECT_EQ(PreferenceStore::GetFloat(SavedKeys::kVerticalScroll, 0.2f), 0.7f);
    expectCompanions("Level3stars", "int", "-5");
    expectCompanions("Level3besttime", "string", "01:02:03");
    expectCompanions(std::string(SavedKeys::kVerticalScroll), "float", "700");
}

TEST_F(PreferenceStoreTest, IndexIsDrawnOverTheWholeTable) {
    std::set<int> seen;
    // Each write draws a fresh index, and the loop ends as soon as all five have been seen.
    // Reading back after every write shows that each drawn index also passes the check.
    for (int i = 0; i < 100 && seen.size() < 5; ++i) {
        ASSERT_TRUE(PreferenceStore::SetInt("totalStars", i));
        int index = raw->getInt("totalStars_used_key", -1);
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 4);
        seen.insert(index);
        ASSERT_EQ(PreferenceStore::GetInt("totalStars"), i);
    }
    EXPECT_EQ(seen.size(), 5u);  // all five turn up in 100 draws but for odds of about 1e-9
}

TEST_F(PreferenceStoreTest, ValueWithoutCompanionsReadsAsDefault) {
    // Writing to the raw storage skips the companions, so these values are present but have
    // nothing to vouch for them.
    ASSERT_TRUE(raw->setInt("Level2", 1));
    ASSERT_TRUE(raw->setFloat("horizontalScroll", 0.5f));
    ASSERT_TRUE(raw->setString("currentLanguage", "chinese"));
    EXPECT_EQ(PreferenceStore::GetInt("Level2", 0), 0);
    EXPECT_EQ(PreferenceStore::GetFloat("horizontalScroll", 0.1374366f), 0.1374366f);
    EXPECT_EQ(PreferenceStore::GetString("currentLanguage", "english"), "english");
    // HasKey looks at the raw entry only.
    EXPECT_TRUE(PreferenceStore::HasKey("currentLanguage"));
    // Through the store the same values read back unchanged, and the stale entry is replaced.
    ASSERT_TRUE(PreferenceStore::SetInt("Level2", 1));
    ASSERT_TRUE(PreferenceStore::SetString("currentLanguage", "chinese"));
    EXPECT_EQ(PreferenceStore::GetInt("Level2", 0), 1);
    EXPECT_EQ(PreferenceStore::GetString("currentLanguage", "english"), "chinese");
}

// Every way an entry can be changed behind the store's back reads as the default, silently.
TEST_F(PreferenceStoreTest, TamperedEntriesReadAsDefault) {
    struct Case {
        const char* what;
        std::function<void(eng::PrefStorage&)> tamper;
    } cases[] = {
        {"value edited", [](eng::PrefStorage& s) { s.setInt("VarooStones", 99); }},
        {"value of another type", [](eng::PrefStorage& s) { s.setString("VarooStones", "3"); }},
        {"digest edited",
         [](eng::PrefStorage& s) {
             std::string d = s.getString("VarooStones_encryption_check");
             // Puts a different hex digit in first place whatever was there, so the digest keeps
             // its length and form but can no longer match.
             d[0] = d[0] == '0' ? '1' : '0';
             s.setString("VarooStones_encryption_check", d);
         }},
        {"digest in upper case",
         [](eng::PrefStorage& s) {
             std::string d = s.getString("VarooStones_encryption_check");
             // The digest comparison is case-sensitive, so the same hex digits in capitals must
             // fail. The cast is needed because toupper is undefined for negative char values.
             for (char& c : d) c = char(std::toupper(static_cast<unsigned char>(c)));
             s.setString("VarooStones_encryption_check", d);
         }},
        {"digest removed", [](eng::PrefStorage& s) { s.deleteKey("VarooStones_encryption_check"); }},
        {"digest stored as an int", [](eng::PrefStorage& s) { s.setInt("VarooStones_encryption_check", 1); }},
        {"index moved",
         [](eng::PrefStorage& s) { s.setInt("VarooStones_used_key", (s.getInt("VarooStones_used_key") + 1) % 5); }},
        {"index past the table", [](eng::PrefStorage& s) { s.setInt("VarooStones_used_key", 5); }},
        {"negative index", [](eng::PrefStorage& s) { s.setInt("VarooStones_used_key", -1); }},
        {"index stored as a string", [](eng::PrefStorage& s) { s.setString("VarooStones_used_key", "0"); }},
    };
    for (const auto& c : cases) {
        // Setting the value again rewrites all three entries, which clears what the previous case
        // left behind, even an entry of the wrong type.
        ASSERT_TRUE(PreferenceStore::SetInt("VarooStones", 3));
        // Make the index non-zero so that a missing or unreadable index (read as 0) cannot
        // happen to match.
        while (raw->getInt("VarooStones_used_key") == 0) ASSERT_TRUE(PreferenceStore::SetInt("VarooStones", 3));
        ASSERT_EQ(PreferenceStore::GetInt("VarooStones", -1), 3);
        // Capture starts after the valid write and read, so the count below covers only the
        // tampering and the read that rejects it.
        LogCapture logs;
        c.tamper(*raw);
        // The default of -1 differs from both the stored 3 and the edited 99, so neither can pass
        // for a fallback.
        EXPECT_EQ(PreferenceStore::GetInt("VarooStones", -1), -1) << c.what;
        EXPECT_EQ(logs.lines().size(), 0u) << c.what;
        // A counter restarts from 0 at its next increment.
        ASSERT_TRUE(PreferenceStore::SetInt("VarooStones", PreferenceStore::GetInt("VarooStones", 0) + 1));
        EXPECT_EQ(PreferenceStore::GetInt("VarooStones", -1), 1) << c.what;
    }
}

// A hand-edited save with valid checks may hold a counter at the very top: adding to it
// stays there instead of wrapping round to a negative count.
TEST_F(PreferenceStoreTest, CountersStopAtTheLimitsOfAnInt) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    ASSERT_TRUE(PreferenceStore::SetInt("VarooStones", kMax));
    // AddInt still returns true when the sum is held at the limit, so its result does not tell the
    // caller that the full amount was added.
    EXPECT_TRUE(PreferenceStore::AddInt("VarooStones", 1));
    EXPECT_EQ(PreferenceStore::GetInt("VarooStones"), kMax);
    ASSERT_TRUE(PreferenceStore::SetInt("totalStars", kMin + 1));
    // The exact sum would be four below the smallest int, so it stops at kMin.
    EXPECT_TRUE(PreferenceStore::AddInt("totalStars", -5));
    EXPECT_EQ(PreferenceStore::GetInt("totalStars"), kMin);
    // This counter has never been written, so adding starts from 0.
    EXPECT_TRUE(PreferenceStore::AddInt("levelsPlayed", 2));
    EXPECT_EQ(PreferenceStore::GetInt("levelsPlayed"), 2);
}

TEST_F(PreferenceStoreTest, HasKeyIgnoresTheCheck) {
    ASSERT_TRUE(PreferenceStore::SetString("currentLanguage", "chinese"));
    // Thirty-two zeros have the length of a real digest, so the read fails on the comparison and
    // not on the shape.
    ASSERT_TRUE(raw->setString("currentLanguage_encryption_check", std::string(32, '0')));
    EXPECT_TRUE(PreferenceStore::HasKey("currentLanguage"));
    EXPECT_EQ(PreferenceStore::GetString("currentLanguage", "english"), "english");
    // Companions alone are not the key.
    ASSERT_TRUE(raw->deleteKey("currentLanguage"));
    EXPECT_FALSE(PreferenceStore::HasKey("currentLanguage"));
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesCompanionsToo) {
    ASSERT_TRUE(PreferenceStore::SetInt("unlockedAreas", 2));
    // This key begins with the whole of the deleted one, so a delete that matched by prefix would
    // remove it too.
    ASSERT_TRUE(PreferenceStore::SetInt("unlockedAreasX", 4));
    ASSERT_TRUE(PreferenceStore::DeleteKey("unlockedAreas"));
    EXPECT_FALSE(raw->hasKey("unlockedAreas"));
    EXPECT_FALSE(raw->hasKey("unlockedAreas_encryption_check"));
    EXPECT_FALSE(raw->hasKey("unlockedAreas_used_key"));
    EXPECT_FALSE(PreferenceStore::HasKey("unlockedAreas"));
    EXPECT_EQ(PreferenceStore::GetInt("unlockedAreas", 7), 7);
    EXPECT_EQ(PreferenceStore::GetInt("unlockedAreasX"), 4);  // neighbours stay
}

TEST_F(PreferenceStoreTest, RefusedWriteChangesNoneOfTheThreeEntries) {
    ASSERT_TRUE(PreferenceStore::SetFloat("verticalScroll", 0.25f));
    // Index and digest are noted beforehand because a write normally redraws the index; a refused
    // one must leave even that untouched.
    std::string check = raw->getString("verticalScroll_encryption_check");
    int index = raw->getInt("verticalScroll_used_key");
    LogCapture logs;
    // NaN has no whole number of thousandths to digest, so the write is refused with one logged
    // error.
    EXPECT_FALSE(PreferenceStore::SetFloat("verticalScroll", std::nanf("")));
    EXPECT_EQ(logs.count(LogLevel::Error), 1);
    EXPECT_EQ(raw->getFloat("verticalScroll"), 0.25f);
    EXPECT_EQ(raw->getString("verticalScroll_encryption_check"), check);
    EXPECT_EQ(raw->getInt("verticalScroll_used_key"), index);
    EXPECT_EQ(PreferenceStore::GetFloat("verticalScroll"), 0.25f);
}

TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
    ASSERT_TRUE(PreferenceStore::SetInt("Level6", 1));
    ASSERT_TRUE(PreferenceStore::SetString("Level5besttime", "00:41:07"));
    // A copy is needed, since the engine that owns the original is destroyed on the next line.
    auto config = engine->config();
    // The old engine must be gone before the new one is built on the same data directory.
    // Assigning the new one directly would have both alive for a moment.
    engine.reset();
    engine = std::make_unique<eng::Engine>(config);
    EXPECT_EQ(PreferenceStore::GetInt("Level6"), 1);
    EXPECT_EQ(PreferenceStore::GetString("Level5besttime", "00:00:00"), "00:41:07");
}

TEST(PreferenceStoreSettings, MissingSettingsFileStopsTheStoreWithOneError) {
    eng::log::setEcho(false);
    auto config = test::headlessConfig();
    // Points the engine at a content directory that holds only the copied controls, so it can
    // start while the preference settings are absent.
    config.contentDir = config.dataDir / "content";
    test::copyControls(config.contentDir);
    LogCapture logs;
    eng::Engine engine(config);
    EXPECT_EQ(logs.count(LogLevel::Error), 0);  // nothing is read until the store is used
    std::string error;
    EXPECT_FALSE(PreferenceStore::ready(&error));
    EXPECT_NE(error.find("settings/preference-store.json"), std::string::npos) << error;
    // Without settings a read gives the caller's default and a write returns false, leaving the
    // raw storage empty.
    EXPECT_EQ(PreferenceStore::GetInt("Level1", 4), 4);
    EXPECT_FALSE(PreferenceStore::SetInt("Level1", 1));
    EXPECT_FALSE(engine.service<eng::PrefStorage>()->hasKey("Level1"));
    // One error covers ready, the read and the write together: the failure is logged once, not on
    // each call.
    EXPECT_EQ(logs.count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.contains("settings/preference-store.json", LogLevel::Error));
}

TEST(SavedKeys, BuiltKeys) {
    EXPECT_EQ(SavedKeys::levelKey(1), "Level1");
    EXPECT_EQ(SavedKeys::levelKey(12), "Level12");
    // Both spellings, with a space or with a hyphen, must lead to the same form as levelKey, or
    // progress would be saved under one key and looked up under another.
    EXPECT_EQ(SavedKeys::levelKeyFromLoadedName("Level 7"), "Level7");
    EXPECT_EQ(SavedKeys::levelKeyFromButtonName("Level-12"), "Level12");
    EXPECT_EQ(SavedKeys::stars("Level12"), "Level12stars");
    EXPECT_EQ(SavedKeys::bestTime("Level3"), "Level3besttime");
    EXPECT_EQ(SavedKeys::blueStar("Level3"), "Level3bluestar");
    // Unlike the keys above, this one keeps the name exactly as passed, space included, so callers
    // must use the same spelling for writing and reading.
    EXPECT_EQ(SavedKeys::varooStone("Level 7"), "VarooStoneLevel 7");
    EXPECT_EQ(SavedKeys::story("jungle2"), "storyjungle2");
    EXPECT_EQ(SavedKeys::storyRead("jungle2"), "storyjungle2read");
}

}  // namespace
