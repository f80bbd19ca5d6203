// A valid preference file on a disk that refuses to write: the file stays exactly as it was,
// the game reads what it holds and keeps this run's changes, says so once, and saves
// everything once the disk takes writes again. Failures come from an SQLite file layer that
// fails on demand (FaultyVfs), not from real disks.
#include <chrono>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/PrefStorage.h"
#include "support/FaultyVfs.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int countAside(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos) ++n;
    return n;
}

struct Fault {
    const char* what;
    std::function<void()> arm;
};

const Fault kFaults[] = {
    {"full disk", [] { test::FaultyVfs::writeError = test::FaultyVfs::sideOpenError = SQLITE_FULL; }},
    {"I/O error", [] {
         test::FaultyVfs::writeError = SQLITE_IOERR_WRITE;
         test::FaultyVfs::shmError = SQLITE_IOERR_SHMMAP;
     }},
    {"read-only folder", [] {
         test::FaultyVfs::readOnlyMain = true;
         test::FaultyVfs::sideOpenError = SQLITE_CANTOPEN;
     }},
};

struct PrefStorageFaults : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        log::setEcho(false);
        dir = test::freshDataDir();
        PrefStorage s(dir);
        ASSERT_TRUE(s.write(PrefStorage::Batch().setInt("stars", 7).setString("language", "spanish")));
    }
};

TEST_F(PrefStorageFaults, ValidFileMetAtStartIsLeftAloneAndItsValuesServeTheRun) {
    fs::path file = dir / "preferences.db";
    std::string before = readAll(file);
    for (const Fault& f : kFaults) {
        test::FaultyVfs vfs;
        f.arm();
        LogCapture logs;
        {
            PrefStorage s(dir);
            s.setRetryInterval(std::chrono::hours(1));
            EXPECT_EQ(s.getInt("stars"), 7) << f.what;
            EXPECT_EQ(s.getString("language"), "spanish") << f.what;
            EXPECT_FALSE(s.persistent()) << f.what;
            // Changes of the run are kept and read back; the player is told once, not per write.
            EXPECT_TRUE(s.setInt("stars", 8)) << f.what;
            EXPECT_TRUE(s.setInt("levels", 2)) << f.what;
            EXPECT_EQ(s.getInt("stars"), 8) << f.what;
            EXPECT_EQ(s.getInt("levels"), 2) << f.what;
        }
        EXPECT_EQ(logs.count(LogLevel::Error), 1) << f.what;
        EXPECT_TRUE(logs.contains(file.string(), LogLevel::Error)) << f.what;
        EXPECT_TRUE(logs.contains("left as it is", LogLevel::Error)) << f.what;
        EXPECT_EQ(countAside(dir), 0) << f.what;
        EXPECT_TRUE(readAll(file) == before) << f.what << ": the file was changed";
    }
    // And the progress is all still there for a run on a healthy disk.
    PrefStorage s(dir);
    EXPECT_EQ(s.getInt("stars"), 7);
    EXPECT_EQ(s.getString("language"), "spanish");
}

TEST_F(PrefStorageFaults, ChangesKeptWhileTheDiskRefusedAreSavedOnceItTakesWritesAgain) {
    // A disk that fills up or fails mid-run (a folder made read-only meanwhile does not stop
    // the files already open).
    for (const Fault& f : {kFaults[0], kFaults[1]}) {
        SetUp();
        {
            test::FaultyVfs vfs;
            PrefStorage s(dir);
            s.setRetryInterval(std::chrono::steady_clock::duration::zero());
            ASSERT_EQ(s.getInt("stars"), 7) << f.what;  // opened while the disk was fine
            f.arm();
            LogCapture logs;
            EXPECT_TRUE(s.setInt("stars", 9)) << f.what;
            EXPECT_TRUE(s.write(PrefStorage::Batch().setInt("levels", 3).remove("language"))) << f.what;
            EXPECT_EQ(s.getInt("stars"), 9) << f.what;
            EXPECT_FALSE(s.hasKey("language")) << f.what;
            EXPECT_FALSE(s.persistent()) << f.what;
            EXPECT_EQ(logs.count(LogLevel::Error), 1) << f.what;

            test::FaultyVfs::reset();
            EXPECT_TRUE(s.setInt("coins", 4)) << f.what;
            EXPECT_TRUE(s.persistent()) << f.what;
            EXPECT_TRUE(logs.contains("takes saves again", LogLevel::Info)) << f.what;
        }
        PrefStorage s(dir);
        EXPECT_EQ(s.getInt("stars"), 9) << f.what;
        EXPECT_EQ(s.getInt("levels"), 3) << f.what;
        EXPECT_EQ(s.getInt("coins"), 4) << f.what;
        EXPECT_FALSE(s.hasKey("language")) << f.what;
        EXPECT_EQ(countAside(dir), 0) << f.what;
    }
}

TEST_F(PrefStorageFaults, FileOfAnotherKindIsStillMovedAside) {
    // A real error of the file, not of the disk, beside the faults above: still moved aside.
    { std::ofstream(dir / "preferences.db", std::ios::binary | std::ios::trunc) << std::string(5000, 'x'); }
    fs::remove(dir / "preferences.db-wal");
    fs::remove(dir / "preferences.db-shm");
    test::FaultyVfs vfs;
    LogCapture logs;
    PrefStorage s(dir);
    EXPECT_EQ(s.getInt("stars", -1), -1);
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(countAside(dir), 1);
}

}  // namespace
