// The game's command line: every option read, and every bad value refused with a message
// that names the option.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// The values differ from one another, so one stored in the wrong field shows up in the comparisons
// below.
TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = app::parseCommandLine({"--scene", "Level1", "--headless", "--frames", "120", "--frame-time", "0.02",
                                    "--data-dir", "/tmp/d", "--size", "1024x768", "--fullscreen", "--mute",
                                    "--screenshot", "s.png", "--replay", "r.replay", "--record", "w.replay", "--quiet", "--verbose"},
                                   error);
    // Stops the test on a refusal, since the lines below read through o.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "Level1");
    EXPECT_TRUE(o->headless && o->fullscreen && o->mute && o->quiet && o->verbose);
    EXPECT_EQ(o->frames, 120);
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    // 1024x768 splits at the x: width first, then height.
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->replay, "r.replay");
    EXPECT_EQ(o->record, "w.replay");
    EXPECT_TRUE(app::parseCommandLine({}, error)) << "no options is a plain start";
}

// Missing, empty, malformed and out-of-range values are all refusals. The field mentions is a
// fragment looked for anywhere in the message, so the wording around it may change.
TEST(CommandLine, RefusesBadValuesNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frame-time", "0"}, "--frame-time"},
        {{"--frame-time", "nan"}, "--frame-time"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "1280x720x3"}, "--size"},
        {{"--scene"}, "--scene needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value, got ''"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--warp"}, "unknown option '--warp'"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(app::parseCommandLine(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Output files are checked before the run: the folder must exist and the file take writes.
// The check itself leaves nothing behind and changes no file that was there.
TEST(CommandLine, OutputFilesAreCheckedAtStart) {
    namespace fs = std::filesystem;
    // The process id keeps two test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("leafrunner-cli-" + std::to_string(::getpid()));
    // Process ids come round again, so a folder left by an earlier run is emptied first; a
    // leftover new.png would fail the check that none was created.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    EXPECT_FALSE(app::checkOutputFile((dir / "missing" / "run.replay").string(), "--record", error));
    EXPECT_NE(error.find("--record"), std::string::npos) << error;
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    // The path exists but is the folder itself, which must be told apart from a missing one.
    EXPECT_FALSE(app::checkOutputFile(dir.string(), "--screenshot", error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;

    EXPECT_TRUE(app::checkOutputFile((dir / "new.png").string(), "--screenshot", error)) << error;
    // A trial write that creates the file has to remove it again.
    EXPECT_FALSE(fs::exists(dir / "new.png"));
    { std::ofstream(dir / "old.replay") << "keep"; }
    // The stream that wrote old.replay was closed at the end of its statement, so its text is
    // already in the file here.
    EXPECT_TRUE(app::checkOutputFile((dir / "old.replay").string(), "--record", error)) << error;
    std::ifstream in(dir / "old.replay");
    // Opening the file for a plain write would have emptied it, and this would read an empty
    // string.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    fs::remove_all(dir);
}

}  // namespace
