// Preference storage: typed values by name, batches that land whole or not at all, and a
// broken database moved aside instead of crashing or being deleted.
#include <fstream>
#include <limits>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/PrefStorage.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Exercises a preference store kept in an SQLite file, from typed reads and atomic batches to
// recovery from files it cannot use. Most tests write through one PrefStorage and read back
// through it or through a second one opened on the same folder. The file helpers compare raw
// bytes, which is how the tests prove that a rejected file was moved and not altered. Log lines
// are captured as well, because a failure must be reported exactly once and name the path or key
// concerned.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream closes on return, so the bytes are in place before
// the caller opens the file again.
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Lists files whose name starts with the prefix: rfind with position 0 can only match at the very
// beginning.
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("preferences.db.broken-", 0) == 0) out.push_back(e.path());
    return out;
}

// Each test starts in a fresh data folder, and log echo is off because many tests provoke error
// lines on purpose.
struct PrefStorageTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        log::setEcho(false);
        dir = test::freshDataDir();
    }
};

TEST_F(PrefStorageTest, TypedValuesPersistAndOtherTypesReadAsFallback) {
    {
        // This store is destroyed at the end of the block, so the reads below come from the file
        // and not from its memory.
        PrefStorage s(dir);
        EXPECT_TRUE(s.setInt("lives", -3));
        EXPECT_TRUE(s.setInt("big", std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(s.setFloat("scroll", 0.1374366f));
        // The length is given because the text holds a zero byte: 3 letters, 2 bytes for the
        // accented one, the zero and the x make 7. Without it the string would end after 5 bytes.
        EXPECT_TRUE(s.setString("name", std::string("caf\xc3\xa9\0x", 7)));
        EXPECT_TRUE(s.setString("digits", "7"));
        EXPECT_TRUE(s.setInt("Case", 1));
    }
    PrefStorage s(dir);
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.getInt("lives"), -3);
    EXPECT_EQ(s.getInt("big"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s.getFloat("scroll"), 0.1374366f);  // exact: floats survive the round trip
    EXPECT_EQ(s.getString("name"), std::string("caf\xc3\xa9\0x", 7));
    // One name, one type: no silent conversions between them.
    EXPECT_EQ(s.getInt("digits", 99), 99);
    EXPECT_EQ(s.getFloat("lives", 2.5f), 2.5f);
    EXPECT_EQ(s.getString("lives", "none"), "none");
    EXPECT_FALSE(s.findString("lives"));
    // Names are case-sensitive; a missing name gives the fallback.
    EXPECT_FALSE(s.hasKey("case"));
    EXPECT_EQ(s.getInt("case", 5), 5);
    EXPECT_TRUE(s.hasKey("digits"));
    // Writing another type replaces the value.
    EXPECT_TRUE(s.setFloat("lives", 1.5f));
    // The old integer is gone and 1.5 is not cut down to 1, so the integer read gives its fallback
    // of 0.
    EXPECT_EQ(s.getInt("lives", 0), 0);
    EXPECT_EQ(s.getFloat("lives"), 1.5f);
    EXPECT_TRUE(s.deleteKey("lives"));
    EXPECT_FALSE(s.hasKey("lives"));
    EXPECT_TRUE(s.deleteKey("lives"));  // deleting what is not there is fine
}

TEST_F(PrefStorageTest, BatchLandsWholeOrNotAtAll) {
    PrefStorage s(dir);
    ASSERT_TRUE(s.setInt("a", 1));
    ASSERT_TRUE(s.setInt("gone", 1));
    EXPECT_TRUE(s.write(PrefStorage::Batch().setInt("a", 2).setString("b", "x").remove("gone")));
    EXPECT_EQ(s.getInt("a"), 2);
    EXPECT_EQ(s.getString("b"), "x");
    EXPECT_FALSE(s.hasKey("gone"));

    // The second entry is refused: the first one must not have landed either.
    LogCapture logs;
    // The NaN sits between two valid entries, so the checks below catch both an earlier entry that
    // stayed and a later one that was still applied.
    EXPECT_FALSE(s.write(PrefStorage::Batch().setInt("a", 3).setFloat("c", std::numeric_limits<float>::quiet_NaN()).setInt("d", 4)));
    EXPECT_EQ(logs.count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.contains("'c'", LogLevel::Error));
    EXPECT_EQ(s.getInt("a"), 2);
    EXPECT_FALSE(s.hasKey("c"));
    EXPECT_FALSE(s.hasKey("d"));
    // And the storage carries on.
    EXPECT_TRUE(s.setInt("d", 5));
    EXPECT_EQ(s.getInt("d"), 5);
}

// Files that cannot serve as the database: each is moved aside, bytes intact, with one error
// line naming it; a fresh store takes its place and nothing else in the folder is touched.
TEST_F(PrefStorageTest, BrokenDatabaseIsMovedAsideAndAFreshOneStarts) {
    // Each make function leaves one kind of unusable file at the path it is given, before the
    // store under test is opened.
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
    } cases[] = {
        {"not a database", [](const fs::path& f) { writeAll(f, std::string(5000, 'x')); }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 PrefStorage s(f.parent_path());
                 PrefStorage::Batch b;
                 // 2000 values of 40 bytes come to 80000 bytes, so the junk written below lands
                 // inside the data and not past its end.
                 for (int i = 0; i < 2000; ++i) b.setString("key" + std::to_string(i), std::string(40, 'v'));
                 ASSERT_TRUE(s.write(b));
             }
             // Opening for both reading and writing keeps the existing bytes. Bytes 4196 to 12195
             // are overwritten while the SQLite header at the start stays valid, so the damage
             // lies deeper in the file.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096 + 100);
             std::string junk(8000, '\xa5');
             io.write(junk.data(), std::streamsize(junk.size()));
         }},
        {"another program's database",
         [](const fs::path& f) {
             // A healthy SQLite file whose "prefs" table has some other shape.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.string().c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER, blob BLOB); INSERT INTO prefs VALUES(1, x'00');",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             // Closed here so the file is complete and unlocked before its bytes are recorded and
             // the store opens it.
             sqlite3_close(db);
         }},
    };
    for (auto& c : cases) {
        // A new folder per case, so the single moved file counted below can only come from this
        // case.
        dir = test::freshDataDir();
        fs::path file = dir / "preferences.db";
        c.make(file);
        writeAll(dir / "neighbour.txt", "keep me");
        std::string before = readAll(file);
        ASSERT_FALSE(before.empty()) << c.what;

        LogCapture logs;
        PrefStorage s(dir);
        // The first read comes before the log and folder checks, so they hold whether the fault is
        // met on opening or on reading.
        EXPECT_EQ(s.getInt("x", -1), -1) << c.what;
        EXPECT_EQ(logs.count(LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(logs.contains(file.string(), LogLevel::Error)) << c.what;
        auto aside = asideFiles(dir);
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_TRUE(logs.contains(aside[0].string(), LogLevel::Error)) << c.what;
        EXPECT_TRUE(readAll(aside[0]) == before) << c.what << ": the moved file was changed";
        EXPECT_EQ(readAll(dir / "neighbour.txt"), "keep me") << c.what;
        EXPECT_TRUE(s.persistent()) << c.what;
        EXPECT_TRUE(s.setInt("x", 7)) << c.what;
        EXPECT_EQ(s.getInt("x"), 7) << c.what;
    }
}

TEST_F(PrefStorageTest, UnusableFolderKeepsValuesInMemoryForTheRun) {
    // A plain file stands where a folder is needed, so no data folder can be created beneath it.
    writeAll(dir / "a-file", "");
    LogCapture logs;
    PrefStorage s(dir / "a-file" / "data");
    // True here means the value was accepted for this run, not that it reached a disk;
    // persistent() tells the two apart.
    EXPECT_TRUE(s.setInt("x", 3));
    EXPECT_EQ(s.getInt("x"), 3);
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(logs.count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.contains("a-file", LogLevel::Error));
}

TEST(PrefStorageDataDir, FollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate the pointers from getenv. Afterwards the
    // pointers are only tested for null, to know whether each variable was set.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(PrefStorage::userDataDir("leafrunner"), fs::path("/xdg/data/leafrunner"));
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(PrefStorage::userDataDir("leafrunner"), fs::path("/home/player/.local/share/leafrunner"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PrefStorage::userDataDir("leafrunner"), fs::path("/home/player/.local/share/leafrunner"));
    unsetenv("HOME");
    // With neither variable set there is no base folder, and the result is an empty path.
    EXPECT_EQ(PrefStorage::userDataDir("leafrunner"), fs::path());
    // The environment belongs to the whole process, so later tests need it back. A variable that
    // was not set at first has already been unset above.
    if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (oldHome) setenv("HOME", keepHome.c_str(), 1);
}

TEST(PrefStorageService, EngineOffersStorageInItsDataDir) {
    log::setEcho(false);
    auto config = test::headlessConfig();
    Engine engine(config);
    auto* storage = engine.service<PrefStorage>();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->file(), config.dataDir / "preferences.db");
    EXPECT_TRUE(storage->setInt("x", 1));
    EXPECT_TRUE(fs::exists(config.dataDir / "preferences.db"));
}

}  // namespace
