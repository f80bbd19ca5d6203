// Drawing tests: a headless engine whose content folder is a fresh temporary one, so each test
// writes the few tiny sprites it needs, and whose off-screen picture is small.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

namespace test {

struct RenderFixture : ::testing::Test {
    std::filesystem::path content;
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        eng::log::setEcho(false);
        content = freshDataDir().string() + "-content";
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content / "resources" / "T");
        std::filesystem::create_directories(content / "scenes");
    }
    void TearDown() override { engine.reset(); }

    // Starts the engine with an off-screen picture of width x height pixels.
    void start(int width = 80, int height = 60) {
        engine.reset();
        eng::EngineConfig c = headlessConfig();
        c.contentDir = content;
        c.width = width;
        c.height = height;
        engine = std::make_unique<eng::Engine>(c);
    }
    eng::Renderer& renderer() { return *engine->service<eng::Renderer>(); }

    void writeFile(const std::string& relative, const std::string& text) {
        std::ofstream(content / "resources" / relative, std::ios::binary) << text;
    }
    // T/<name>.svg: a w x h pixel picture of one colour.
    void solid(const std::string& name, const std::string& color, int w = 100, int h = 100) {
        writeFile("T/" + name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                                            std::to_string(h) + "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) + "' fill='" + color +
                                            "'/></svg>");
    }
    // T/<name>.svg: 100 x 100, the left half `left`, the right half `right`.
    void halves(const std::string& name, const std::string& left, const std::string& right) {
        writeFile("T/" + name + ".svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect width='50' height='100' fill='" +
                      left + "'/><rect x='50' width='50' height='100' fill='" + right + "'/></svg>");
    }
    bool load(const std::string& json) { return engine->loadSceneFromJson(json, "Test"); }
    void step(int frames = 1) { engine->runFrames(frames); }
};

// Colours compared with a little room for filtering and rounding.
inline ::testing::AssertionResult near(eng::Color got, eng::Color want, float tolerance = 0.06f) {
    auto off = [&](float a, float b) { return std::fabs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                             << ", " << want.g << ", " << want.b << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace test
