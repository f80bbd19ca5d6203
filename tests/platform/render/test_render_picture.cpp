// Pictures drawn off screen: what shows where. The picture is 80 x 60 pixels and the camera's
// orthographic size 3, so one world unit is 10 pixels and the view spans x -4..4, y -3..3:
// world (x, y) is pixel ((x + 4) * 10, (y + 3) * 10) from the bottom-left.
#include "platform/render/Camera.h"
#include "platform/render/DrawSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "support/RenderFixture.h"

using namespace eng;

namespace {

const Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kBlack{0, 0, 0}, kWhite{1, 1, 1};

struct Picture : test::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        solid("Red", "#ff0000");
        solid("Green", "#00ff00");
        solid("Blue", "#0000ff");
        solid("White", "#ffffff");
        halves("RedGreen", "#ff0000", "#00ff00");
        start();
    }
    // The scene: a black-background camera plus the given objects.
    bool scene(const std::string& objects) {
        return load(R"({"objects":[{"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],
            "components":[{"type":"Camera","orthographicSize":3,"backgroundColor":"#000000"}]})" +
                    (objects.empty() ? "" : "," + objects) + "]}");
    }
    Color at(float worldX, float worldY) {
        return renderer().pixel(int(std::lround((worldX + 4) * 10)), int(std::lround((worldY + 3) * 10)));
    }
    Color render(float worldX, float worldY) {
        EXPECT_TRUE(renderer().renderToSurface());
        return at(worldX, worldY);
    }
};

// Three coloured sprites: red and green overlap (green has the higher order); blue shows only
// inside the mask that covers its right half.
const char* kThreeSprites = R"(
    {"name":"Red","position":[-2,0,0],"scale":2,
     "components":[{"type":"SpriteRenderer","sprite":"T/Red"}]},
    {"name":"Green","position":[-1,0,0],"scale":2,
     "components":[{"type":"SpriteRenderer","sprite":"T/Green","sortingOrder":1}]},
    {"name":"Blue","position":[2,0,0],"scale":2,
     "components":[{"type":"SpriteRenderer","sprite":"T/Blue","maskInteraction":"VisibleInsideMask"}]},
    {"name":"Window","position":[2.5,0,0],"components":[{"type":"SpriteMask","size":[1,2]}]})";

TEST_F(Picture, ThreeSpritesOneMasked) {
    ASSERT_TRUE(scene(kThreeSprites));
    step();
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_TRUE(test::near(at(-2.5f, 0), kRed));
    EXPECT_TRUE(test::near(at(-1.5f, 0), kGreen));  // the overlap: higher order on top
    EXPECT_TRUE(test::near(at(-0.5f, 0), kGreen));
    EXPECT_TRUE(test::near(at(1.5f, 0), kBlack));   // blue outside the mask
    EXPECT_TRUE(test::near(at(2.5f, 0), kBlue));    // blue inside the mask
    EXPECT_TRUE(test::near(at(0, 2.5f), kBlack));   // background
    EXPECT_EQ(renderer().lastFrameStats().spritesDrawn, 3);

    // And the same picture as a PNG that loads back at the picture's size.
    std::filesystem::create_directories(content / "resources" / "Shots");
    ASSERT_TRUE(renderer().saveScreenshot((content / "resources" / "Shots" / "three.png").string()));
    Sprite* shot = engine->resources().load<Sprite>("Shots/three");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->pixelWidth(), 80);
    EXPECT_EQ(shot->pixelHeight(), 60);
}

TEST_F(Picture, MaskRule) {
    ASSERT_TRUE(scene(kThreeSprites));
    auto* blue = engine->find("Blue")->get<SpriteRenderer>();
    auto* mask = engine->find("Window")->get<SpriteMask>();

    mask->setEnabled(false);  // no enabled mask: a masked sprite shows nowhere
    EXPECT_TRUE(test::near(render(2.5f, 0), kBlack));
    EXPECT_EQ(renderer().lastFrameStats().spritesCulled, 1);

    mask->setEnabled(true);
    mask->node().setPosition({1.5f, 0, 0});  // the window follows its object
    EXPECT_TRUE(test::near(render(1.5f, 0), kBlue));
    EXPECT_TRUE(test::near(at(2.5f, 0), kBlack));

    blue->maskInteraction = MaskInteraction::None;  // unmasked sprites ignore masks
    EXPECT_TRUE(test::near(render(2.5f, 0), kBlue));
    EXPECT_TRUE(test::near(at(1.5f, 0), kBlue));

    // Two masks reveal both their windows; sprites elsewhere are not clipped by them.
    blue->maskInteraction = MaskInteraction::VisibleInsideMask;
    Node* second = engine->createNode("Second Window");
    second->setPosition({2.75f, 0.75f, 0});
    second->add<SpriteMask>()->size = {0.5f, 0.5f};
    EXPECT_TRUE(test::near(render(1.5f, 0), kBlue));
    EXPECT_TRUE(test::near(at(2.75f, 0.75f), kBlue));
    EXPECT_TRUE(test::near(at(2.75f, -0.5f), kBlack));
    EXPECT_TRUE(test::near(at(-2.5f, 0), kRed));
}

// Which of two overlapping sprites shows on top.
struct Overlap {
    const char* name;
    std::string a, b;  // extra SpriteRenderer fields; a is Red, b is Green
    float za, zb;
    Color top;
};

TEST_F(Picture, SortingLayerThenOrderThenDepthThenCreation) {
    const Overlap cases[] = {
        {"order", R"("sortingOrder":2)", R"("sortingOrder":1)", 0, 0, kRed},
        {"layer beats order", R"("sortingLayer":"Foreground","sortingOrder":-5)", R"("sortingOrder":10)", 0, 0, kRed},
        {"numbered layer", R"("sortingLayer":-1)", R"("sortingLayer":"Default")", 0, 0, kGreen},
        {"nearer depth on top", "", "", -1, 1, kRed},
        {"farther depth behind", "", "", 5, 0, kGreen},
        {"order beats depth", R"("sortingOrder":1)", "", 5, -5, kRed},
        {"tie: later created on top", "", "", 0, 0, kGreen},
    };
    for (const Overlap& c : cases) {
        SCOPED_TRACE(c.name);
        auto extra = [](const std::string& f) { return f.empty() ? f : "," + f; };
        ASSERT_TRUE(scene(R"({"name":"A","position":[0,0,)" + std::to_string(c.za) +
                          R"(],"scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/Red")" + extra(c.a) + R"(}]},
            {"name":"B","position":[0.5,0,)" + std::to_string(c.zb) +
                          R"(],"scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/Green")" + extra(c.b) +
                          "}]}"));
        EXPECT_TRUE(test::near(render(0.25f, 0), c.top));
        EXPECT_TRUE(test::near(at(-0.75f, 0), kRed));   // each still shows where alone
        EXPECT_TRUE(test::near(at(1.25f, 0), kGreen));
    }
}

TEST_F(Picture, FlipsTintAndRotation) {
    ASSERT_TRUE(scene(R"(
        {"name":"Plain","position":[-3,1.5,0],"scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/RedGreen"}]},
        {"name":"Mirrored","position":[0,1.5,0],"scale":[-2,2,1],"components":[{"type":"SpriteRenderer","sprite":"T/RedGreen"}]},
        {"name":"Flipped","position":[3,1.5,0],"scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/RedGreen","flipX":true}]},
        {"name":"Both","position":[-3,-1.5,0],"scale":[-2,2,1],"components":[{"type":"SpriteRenderer","sprite":"T/RedGreen","flipX":true}]},
        {"name":"Turned","position":[0,-1.5,0],"rotation":90,"scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/RedGreen"}]},
        {"name":"Tinted","position":[3,-1.5,0],"scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/White","color":[1,0.5,0,0.5]}]}
    )"));
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_TRUE(test::near(at(-3.5f, 1.5f), kRed));
    EXPECT_TRUE(test::near(at(-2.5f, 1.5f), kGreen));
    EXPECT_TRUE(test::near(at(-0.5f, 1.5f), kGreen));  // negative scale mirrors
    EXPECT_TRUE(test::near(at(0.5f, 1.5f), kRed));
    EXPECT_TRUE(test::near(at(2.5f, 1.5f), kGreen));   // so does flipX
    EXPECT_TRUE(test::near(at(3.5f, 1.5f), kRed));
    EXPECT_TRUE(test::near(at(-3.5f, -1.5f), kRed));   // and the two cancel
    EXPECT_TRUE(test::near(at(0, -2), kRed));          // turned a quarter: the left half is below
    EXPECT_TRUE(test::near(at(0, -1), kGreen));
    EXPECT_TRUE(test::near(at(3, -1.5f), Color{0.5f, 0.25f, 0}));  // half-transparent orange on black

    // Every quarter turn, picture corners one way round the square.
    struct Turn {
        float degrees;
        Vec2 redAt, greenAt;
    };
    for (Turn t : {Turn{90, {0, -0.5f}, {0, 0.5f}}, Turn{180, {0.5f, 0}, {-0.5f, 0}}, Turn{270, {0, 0.5f}, {0, -0.5f}},
                   Turn{30, {-0.6f, -0.35f}, {0.6f, 0.35f}}}) {
        SCOPED_TRACE(t.degrees);
        ASSERT_TRUE(scene(R"({"name":"Turned","scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/RedGreen"}]})"));
        engine->find("Turned")->setEulerAngles({0, 0, t.degrees});
        EXPECT_TRUE(test::near(render(t.redAt.x, t.redAt.y), kRed));
        EXPECT_TRUE(test::near(at(t.greenAt.x, t.greenAt.y), kGreen));
    }
}

TEST_F(Picture, TiledGridHangsFromThePivot) {
    // A 1-unit tile, centre pivot, filling 2 x 1 units at scale 2: the grid is centred on the
    // object, so the outer tiles are cut in half. World x -2..-1 shows the right (green) half of
    // a tile, -1..0 a whole tile's left (red) half, and so on.
    ASSERT_TRUE(scene(R"({"name":"Rope","scale":2,"components":[{"type":"SpriteRenderer","sprite":"T/RedGreen",
        "drawMode":"Tiled","size":[2,1]}]})"));
    EXPECT_TRUE(test::near(render(-1.5f, 0), kGreen));
    EXPECT_TRUE(test::near(at(-0.5f, 0), kRed));
    EXPECT_TRUE(test::near(at(0.5f, 0), kGreen));
    EXPECT_TRUE(test::near(at(1.5f, 0), kRed));
    EXPECT_TRUE(test::near(at(-2.5f, 0), kBlack));
    EXPECT_TRUE(test::near(at(0, 1.5f), kBlack));

    // With a left pivot whole tiles start at the object: red, green, red, green from x = 0.
    writeFile("T/RedGreenLeft.sprite.json", R"({"pivot":[0,0.5]})");
    halves("RedGreenLeft", "#ff0000", "#00ff00");
    ASSERT_TRUE(scene(R"({"name":"Rope","components":[{"type":"SpriteRenderer","sprite":"T/RedGreenLeft",
        "drawMode":"Tiled","size":[2.5,1]}]})"));
    EXPECT_TRUE(test::near(render(0.25f, 0), kRed));
    EXPECT_TRUE(test::near(at(0.75f, 0), kGreen));
    EXPECT_TRUE(test::near(at(1.25f, 0), kRed));
    EXPECT_TRUE(test::near(at(2.25f, 0), kRed));    // the cut last tile keeps its left half
    EXPECT_TRUE(test::near(at(2.75f, 0), kBlack));
    EXPECT_TRUE(test::near(at(-0.25f, 0), kBlack));
}

TEST_F(Picture, OffScreenSpritesAreSkippedAndHeadlessFramesDrawNothing) {
    ASSERT_TRUE(scene(R"(
        {"name":"In","components":[{"type":"SpriteRenderer","sprite":"T/Red"}]},
        {"name":"Right","position":[4.6,0,0],"components":[{"type":"SpriteRenderer","sprite":"T/Red"}]},
        {"name":"Edge","position":[4.4,0,0],"components":[{"type":"SpriteRenderer","sprite":"T/Red"}]},
        {"name":"Below","position":[0,-9,0],"components":[{"type":"SpriteRenderer","sprite":"T/Red"}]},
        {"name":"Bare","components":[{"type":"SpriteRenderer"}]},
        {"name":"Off","active":false,"components":[{"type":"SpriteRenderer","sprite":"T/Red"}]}
    )"));
    step(3);
    EXPECT_EQ(renderer().lastFrameStats().items, 0);  // plain headless frames make no picture
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_EQ(renderer().lastFrameStats().spritesDrawn, 2);  // In and Edge (half in view)
    EXPECT_EQ(renderer().lastFrameStats().spritesCulled, 2);
    EXPECT_TRUE(test::near(renderer().pixel(79, 30), kRed));  // Edge's sliver at the right

    // Moving the camera brings one in and leaves another out.
    Camera::main()->node().setPosition({0, -8, -10});
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_EQ(renderer().lastFrameStats().spritesDrawn, 1);
    EXPECT_TRUE(test::near(at(0, -1), kRed));  // "Below" at world y -9 is 1 below the view's middle
}

// Something other than a sprite renderer: a flat world quad through a DrawSource, and a
// screen quad from a texture made of pixels, clipped to its left part.
struct Overlay : DrawSource {
    void collectDrawItems(Renderer& r) override {
        DrawItem quad;
        quad.setQuad({2, 1}, {2, 2}, 0);
        quad.color = kBlue;
        r.submitWorld(quad);
    }
};

TEST_F(Picture, SourcesSubmittedItemsAndTextures) {
    ASSERT_TRUE(scene(R"({"name":"Under","position":[2,1,0],"scale":4,"components":[{"type":"SpriteRenderer","sprite":"T/Red","sortingOrder":-1}]})"));
    // 16 x 4 pixels: the left half white, the right half green.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) pixels.insert(pixels.end(), {uint8_t(x < 8 ? 255 : 0), 255, uint8_t(x < 8 ? 255 : 0), 255});
    auto texture = renderer().createTexture(16, 4, pixels.data(), 16 * 4);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16);

    Overlay overlay;
    renderer().addSource(&overlay);
    DrawItem screen;
    screen.texture = texture.get();
    screen.setRect({0, 0, 40, 20});  // pixels: the bottom-left quarter-ish
    screen.sortingLayer = SortingLayer::kBackground;  // screen items still go over the world
    screen.clipped = true;
    screen.clipRect = {0, 0, 30, 60};
    renderer().submitScreen(screen);
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_TRUE(test::near(renderer().pixel(5, 10), kWhite));
    EXPECT_TRUE(test::near(renderer().pixel(25, 10), kGreen));
    EXPECT_TRUE(test::near(renderer().pixel(35, 10), kBlack));  // clipped away
    EXPECT_TRUE(test::near(at(2, 1), kBlue));                   // the source's quad over the sprite
    EXPECT_TRUE(test::near(at(3.5f, 1), kRed));

    // Submitted items last one picture; sources stay until removed.
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_TRUE(test::near(renderer().pixel(5, 10), kBlack));
    EXPECT_TRUE(test::near(at(2, 1), kBlue));
    renderer().removeSource(&overlay);
    EXPECT_TRUE(test::near(render(2, 1), kRed));
}

}  // namespace
