// A real (hidden) window: the picture follows its drawable size and frames are drawn and shown.
// Needs a video driver; under CTest the dummy one is used.
#include "platform/core/RunStats.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawItem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/RenderFixture.h"

using namespace eng;

namespace {

// Runs the engine with a hidden window instead of headless and checks what it draws: the output
// size, sample pixels, how often the picture is redrawn and which quads are left out. Each test
// calls startWindowed, which replaces the fixture's engine, and skips itself if the renderer got
// no window. It then loads a scene or submits quads by hand, and reads back pixels after
// renderToSurface.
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
    // The sprite sits at the origin in front of a default-placed camera, so it covers the middle
    // pixel (160, 120), while (10, 10) near the corner keeps the black background.
    EXPECT_TRUE(test::near(renderer().pixel(160, 120), Color{1, 0, 0}));
    EXPECT_TRUE(test::near(renderer().pixel(10, 10), Color{0, 0, 0}));
    // Window points are top-left based; screen points bottom-left.
    Vec2 p = renderer().windowToScreenPoint({10, 20});
    // Only y is flipped: 20 down from the top of a 240 high window is 240 - 20 = 220 up from the
    // bottom.
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 220, 1e-4);
}

}  // namespace

namespace {

TEST_F(WindowRun, AnUnchangedPictureIsNotDrawnAgainUntilSomethingChanges) {
    solid("Red", "#ff0000");
    startWindowed(160, 120);
    if (!renderer().hasWindow()) GTEST_SKIP() << "no video driver for a window here";
    ASSERT_TRUE(load(R"({"objects":[{"name":"Main Camera","components":[{"type":"Camera","orthographicSize":1,"backgroundColor":"#000000"}]},
        {"name":"S","components":[{"type":"SpriteRenderer","sprite":"T/Red"}]}]})"));
    RunStats& stats = engine->runStats();
    engine->frame(1.0f / 60);
    // Later checks count up from this value, so each one shows how many pictures its own frames
    // added.
    const int first = stats.pictures();
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 5; ++i) engine->frame(1.0f / 60);
    EXPECT_EQ(stats.pictures(), first) << "a still scene was drawn again";
    // Anything that changes what is seen is drawn: a move, a tint, a new item.
    engine->find("S")->setPosition({0.25f, 0, 0});
    engine->frame(1.0f / 60);
    EXPECT_EQ(stats.pictures(), first + 1);
    engine->find("S")->get<SpriteRenderer>()->color = Color{1, 1, 1, 0.5f};
    engine->frame(1.0f / 60);
    EXPECT_EQ(stats.pictures(), first + 2);
    // Ninth frame of the test (1 + 5 + 1 + 1 + 1), with nothing changed since the tint, so the
    // count stays at three pictures.
    engine->frame(1.0f / 60);
    EXPECT_EQ(stats.pictures(), first + 2);
    // The frames still ran: their time counts.
    EXPECT_EQ(engine->time().frameCount(), 9);
}

TEST_F(WindowRun, InvisibleQuadsCostNothing) {
    startWindowed(160, 120);
    if (!renderer().hasWindow()) GTEST_SKIP() << "no video driver for a window here";
    ASSERT_TRUE(load(R"({"objects":[{"name":"Main Camera","components":[{"type":"Camera","orthographicSize":1,"backgroundColor":"#204060"}]}]})"));
    DrawItem dim;  // a full-screen dimmer, faded out
    dim.setRect({0, 0, 160, 120});
    dim.color = Color{0, 0, 0, 0};
    // Copied from dim, so its alpha is 0 too: an additive quad with no alpha must be dropped just
    // like a blended one.
    DrawItem glow = dim;
    glow.blend = BlendMode::Additive;
    DrawItem seen = dim;
    seen.setRect({0, 0, 10, 10});
    seen.color = Color{1, 1, 1, 1};
    // Three quads go in but only the opaque 10 by 10 one may count as an item.
    for (const DrawItem& d : {dim, glow, seen}) renderer().submitScreen(d);
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_EQ(renderer().lastFrameStats().items, 1);
    // (80, 60) lies under both faded quads but outside the small one, so it must show the plain
    // background.
    EXPECT_TRUE(test::near(renderer().pixel(80, 60), Color{0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f}));
    EXPECT_TRUE(test::near(renderer().pixel(5, 5), Color{1, 1, 1}));
}

}  // namespace
