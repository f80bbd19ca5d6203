// A real (hidden) window: the picture follows its drawable size and frames are drawn and shown.
// Needs a video driver; under CTest the dummy one is used.
#include "platform/render/Camera.h"
#include "support/RenderFixture.h"

using namespace eng;

namespace {

struct WindowRun : test::RenderFixture {
    void startWindowed(int w, int h) {
        eng::EngineConfig c = test::headlessConfig();
        c.contentDir = content;
        c.headless = false;
        c.windowHidden = true;
        c.vsync = false;
        c.width = w;
        c.height = h;
        engine = std::make_unique<eng::Engine>(c);
    }
};

TEST_F(WindowRun, DrawsEveryFrameAtTheWindowSize) {
    solid("Red", "#ff0000");
    startWindowed(320, 240);
    if (!renderer().hasWindow()) GTEST_SKIP() << "no video driver for a window here";
    ASSERT_TRUE(load(R"({"objects":[{"name":"Main Camera","components":[{"type":"Camera","orthographicSize":1,"backgroundColor":"#000000"}]},
        {"name":"S","components":[{"type":"SpriteRenderer","sprite":"T/Red"}]}]})"));
    EXPECT_EQ(renderer().outputSize(), (PixelSize{320, 240}));
    EXPECT_FLOAT_EQ(Camera::main()->aspect(), 320.0f / 240.0f);
    engine->frame(1.0f / 60);
    EXPECT_EQ(renderer().lastFrameStats().spritesDrawn, 1);  // windowed frames draw
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_TRUE(test::near(renderer().pixel(160, 120), Color{1, 0, 0}));
    EXPECT_TRUE(test::near(renderer().pixel(10, 10), Color{0, 0, 0}));
    // Window points are top-left based; screen points bottom-left.
    Vec2 p = renderer().windowToScreenPoint({10, 20});
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 220, 1e-4);
}

}  // namespace
