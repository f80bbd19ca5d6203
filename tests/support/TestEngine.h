// A headless engine for tests: content from the repository's content folder, a fresh data
// folder per test, a fixed frame time of 1/60 s.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace test {

inline std::filesystem::path contentDir() { return std::filesystem::path(LR_SOURCE_DIR) / "content"; }

inline std::filesystem::path freshDataDir() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/') c = '_';
    // One folder per test and per process: suites running side by side never share files.
    auto dir = std::filesystem::temp_directory_path() / ("leafrunner-tests-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A content folder of a test's own still needs the game's controls file: without it the
// engine reports a content error.
inline void copyControls(const std::filesystem::path& content) {
    std::filesystem::create_directories(content / "settings");
    std::filesystem::copy_file(contentDir() / "settings/input.json", content / "settings/input.json",
                               std::filesystem::copy_options::overwrite_existing);
}

inline eng::EngineConfig headlessConfig() {
    eng::EngineConfig c;
    c.contentDir = contentDir();
    c.dataDir = freshDataDir();
    c.headless = true;
    c.mute = true;
    return c;
}

struct EngineFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    void SetUp() override {
        eng::log::setEcho(false);
        engine = std::make_unique<eng::Engine>(headlessConfig());
    }
    void TearDown() override { engine.reset(); }
    // A fresh engine and data folder for the next case of a table; the old engine goes first,
    // so no two are alive at once.
    void restart() {
        engine.reset();
        engine = std::make_unique<eng::Engine>(headlessConfig());
    }
    // Runs frames of 1/60 s; returns the game clock afterwards.
    double step(int frames = 1) {
        engine->runFrames(frames);
        return engine->time().time();
    }
    // Runs frames until the game clock passes the given seconds from now.
    void runFor(double seconds) {
        double end = engine->time().realtime() + seconds;
        while (engine->time().realtime() < end - 1e-9) engine->frame(engine->config().frameTime);
    }
    bool load(const std::string& json) { return engine->loadSceneFromJson(json, "Test"); }
};

}  // namespace test
