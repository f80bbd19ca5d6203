// Ground tiles meet without seams at any zoom: at screen shapes whose camera size gives a
// fractional number of pixels per tile, no line of what lies behind shows between two tiles.
// (tests/data/seams/ holds what these screens look like.)
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "level/CameraController.h"
#include "level/PlayerController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct ScreenSize {
    int width, height;
};
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The brightness of a pixel, 0..255.
float light(Color c) { return (c.r + c.g + c.b) / 3.0f * 255.0f; }

// How much lighter than the tiles either side a line of pixels along a tile edge must be to be
// a seam (the fill's own speckles are darker than it, never lighter by this much).
constexpr float kSeamLight = 25.0f;
// A seam runs along the edge: most of its pixels are lighter, not one speckle.
constexpr float kSeamShare = 0.3f;

class GroundSeams : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        engine.reset();
        CameraController::instance = nullptr;
        PlayerController::instance = nullptr;
    }
    std::unique_ptr<Engine> engine;
};

TEST_P(GroundSeams, NoLineShowsBetweenFillTiles) {
    log::setEcho(false);
    EngineConfig cfg = test::headlessConfig();
    cfg.width = GetParam().width;
    cfg.height = GetParam().height;
    engine = std::make_unique<Engine>(cfg);
    ASSERT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
    engine->runFrames(30);
    Renderer* renderer = engine->service<Renderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->renderToSurface());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const CameraView view = cam->view(true);

    // The screen rectangles (pixels, from the bottom-left) of the fill tiles wholly on screen.
    std::vector<Rect> fills;
    for (SpriteRenderer* r : engine->findAll<SpriteRenderer>()) {
        if (!r->sprite || r->sprite->resourcePath() != "Tiles/Ground-Fill") continue;
        Bounds b = r->bounds();
        Vec2 lo = view.worldToScreen({b.min().x, b.min().y}), hi = view.worldToScreen({b.max().x, b.max().y});
        if (lo.x < 4 || lo.y < 4 || hi.x > float(cfg.width) - 4 || hi.y > float(cfg.height) - 4) continue;
        fills.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    auto pixel = [&](int x, int y) { return light(renderer->pixel(x, y)); };
    // An edge between two tiles: `along` pixels at fixed `across`, looking at the pixel columns
    // (or rows) on either side of it against those a few pixels further in.
    int edges = 0;
    auto checkEdge = [&](bool vertical, float across, float from, float to) {
        ++edges;
        int lines[2] = {int(std::round(across)) - 1, int(std::round(across))};
        int samples = 0, seam[2] = {0, 0};
        for (int a = int(from + 2); a < int(to - 2); ++a, ++samples) {
            auto at = [&](int c) { return vertical ? pixel(c, a) : pixel(a, c); };
            float around = std::max(at(lines[0] - 3), at(lines[1] + 3));
            for (int k = 0; k < 2; ++k)
                if (at(lines[k]) > around + kSeamLight) ++seam[k];
        }
        ASSERT_GT(samples, 0);
        for (int k = 0; k < 2; ++k)
            EXPECT_LT(float(seam[k]), kSeamShare * float(samples))
                << (vertical ? "vertical" : "horizontal") << " seam at pixel " << lines[k] << " from " << from << " to " << to;
    };
    for (const Rect& a : fills) {
        for (const Rect& b : fills) {
            if (std::fabs(b.x - (a.x + a.w)) < 0.5f && std::fabs(b.y - a.y) < 0.5f) checkEdge(true, b.x, a.y, a.y + a.h);
            if (std::fabs(b.y - (a.y + a.h)) < 0.5f && std::fabs(b.x - a.x) < 0.5f) checkEdge(false, b.y, a.x, a.x + a.w);
        }
    }
    // Enough of the ground is on screen for the check to mean something.
    EXPECT_GE(edges, 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, GroundSeams,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768}, ScreenSize{2400, 1080}));

}  // namespace
