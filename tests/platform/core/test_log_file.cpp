// The log file: every line lands in it, and it starts afresh past its size, keeping one older
// file, so a long session never fills the disk.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text and no error. A check that some text is absent
// would then pass by itself, so the test makes sure the older file exists before it looks for what
// is missing from it.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, KeepsEveryLineAndRotatesPastItsSize) {
    eng::log::setEcho(false);
    fs::path dir = test::freshDataDir();
    fs::path file = dir / "leafrunner.log";
    // The limit is tiny so that the loop below passes it many times: 200 lines of 25 to 27 bytes
    // come to about 5,300 bytes against 400.
    ASSERT_TRUE(eng::log::openFile(file.string(), 400));
    eng::LogCapture capture;
    eng::log::info("Data loaded, dictionary contains: 75 entries");
    eng::log::error("a content error");
    // The file is still open here, so lines must be readable from disk as soon as they are logged,
    // not only after closeFile.
    std::string first = readAll(file);
    EXPECT_NE(first.find("Data loaded, dictionary contains: 75 entries\n"), std::string::npos);
    EXPECT_NE(first.find("error: a content error\n"), std::string::npos);
    EXPECT_TRUE(capture.contains("Data loaded")) << "captures still see every line";

    for (int i = 0; i < 200; ++i) eng::log::info("line " + std::to_string(i) + " of a long session");
    eng::log::closeFile();
    ASSERT_TRUE(fs::exists(dir / "leafrunner.log.1"));
    // The 64 spare bytes let a file run past the limit by a whole line, the longest in the loop
    // being 27 bytes with its newline.
    EXPECT_LE(fs::file_size(file), 400u + 64u);
    EXPECT_LE(fs::file_size(dir / "leafrunner.log.1"), 400u + 64u);
    EXPECT_NE(readAll(file).find("line 199 of a long session"), std::string::npos) << "the newest lines are in the file";
    EXPECT_EQ(readAll(dir / "leafrunner.log.1").find("Data loaded"), std::string::npos) << "the oldest went";
    int files = 0;
    // rfind with position 0 matches only at the start of the name, so each file with the prefix
    // adds one, whatever its suffix.
    for (auto& e : fs::directory_iterator(dir)) files += e.path().filename().string().rfind("leafrunner.log", 0) == 0;
    EXPECT_EQ(files, 2) << "one file and one older one, never more";

    // reopening appends to what is there
    ASSERT_TRUE(eng::log::openFile(file.string(), 400));
    eng::log::info("after a restart");
    eng::log::closeFile();
    EXPECT_NE(readAll(file).find("line 199 of a long session\nafter a restart\n"), std::string::npos);
}

TEST(LogFile, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
    eng::log::setEcho(false);
    eng::LogCapture capture;
    // The parent folder does not exist and openFile is expected to fail instead of creating it.
    EXPECT_FALSE(eng::log::openFile((test::freshDataDir() / "no-such-folder" / "leafrunner.log").string(), 400));
    EXPECT_TRUE(capture.contains("cannot write the log file", eng::LogLevel::Error));
    eng::log::info("still logging");
    EXPECT_TRUE(capture.contains("still logging"));
}

}  // namespace
