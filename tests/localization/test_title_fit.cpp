// The title screen fits the picture the player really has, not the size asked for on the
// command line: full screen on a 4:3 display (the test video driver's desktop is 1024x768)
// lays the title out for a narrow screen, and its panels stay on it.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/interface/CanvasScaler.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct TitleFit : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void TearDown() override { engine.reset(); }
    // A real, hidden window of the asked size, full screen or not.
    bool open(int width, int height, bool fullscreen) {
        log::setEcho(false);
        EngineConfig c = test::headlessConfig();
        c.headless = false;
        c.windowHidden = true;
        c.vsync = false;
        c.width = width;
        c.height = height;
        c.fullscreen = fullscreen;
        engine = std::make_unique<Engine>(c);
        Renderer* r = engine->service<Renderer>();
        return r && r->hasWindow();
    }
    Vec2 reference(const std::string& canvas) {
        auto* s = engine->find(canvas, true)->get<CanvasScaler>();
        return s ? s->referenceResolution : Vec2{};
    }
};

TEST_F(TitleFit, FullScreenOnANarrowDisplayIsFittedAsNarrow) {
    if (!open(1280, 720, true)) GTEST_SKIP() << "no video driver for a window here";
    PixelSize out = engine->service<Renderer>()->outputSize();
    if (out.width * 9 >= out.height * 16) GTEST_SKIP() << "this display is not narrower than 16:9";
    ASSERT_TRUE(engine->loadSceneNow("Title")) << engine->lastContentError();
    engine->frame(1.0f / 60);
    // Laid out for the narrow screen it is on, although 1280x720 (16:9) was asked for.
    EXPECT_EQ(reference("Title/LanguageCanvas"), (Vec2{1280, 720}));
    EXPECT_EQ(reference("Title/CoverCanvas"), (Vec2{1280, 720}));
    // What the player sees: the language panel lies wholly on the screen.
    auto* panel = engine->find("Title/LanguageCanvas/LanguagePanel", true)->get<UIRect>();
    ASSERT_NE(panel, nullptr);
    Rect r = panel->screenRect();
    EXPECT_GE(r.x, -0.5f);
    EXPECT_LE(r.x + r.w, float(out.width) + 0.5f);
    EXPECT_GE(r.y, -0.5f);
    EXPECT_LE(r.y + r.h, float(out.height) + 0.5f);
}

TEST_F(TitleFit, AWideWindowKeepsTheTitlesOwnLayout) {
    if (!open(1280, 720, false)) GTEST_SKIP() << "no video driver for a window here";
    ASSERT_EQ(engine->service<Renderer>()->outputSize(), (PixelSize{1280, 720}));
    ASSERT_TRUE(engine->loadSceneNow("Title")) << engine->lastContentError();
    engine->frame(1.0f / 60);
    EXPECT_EQ(reference("Title/LanguageCanvas"), (Vec2{800, 600}));
    EXPECT_EQ(reference("Title/CoverCanvas"), (Vec2{800, 600}));
}

}  // namespace
