// Sprites as resources (size, pivot, names, bad files) and sprite renderers' bounds.
#include <functional>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/RenderFixture.h"

using namespace eng;

namespace {

using Sprites = test::RenderFixture;

TEST_F(Sprites, SizeAndPivotFromPixelsAndSidecar) {
    solid("Plain", "#ff0000", 200, 50);
    solid("Leaf", "#00ff00", 60, 120);
    writeFile("T/Leaf.sprite.json", R"({"ppu": 40, "pivot": [0.5, 0]})");
    start();
    Sprite* plain = engine->resources().load<Sprite>("T/Plain");
    Sprite* leaf = engine->resources().load<Sprite>("T/Leaf");
    ASSERT_TRUE(plain && leaf);
    EXPECT_EQ(plain->name(), "Plain");
    EXPECT_EQ(plain->pixelWidth(), 200);
    EXPECT_EQ(plain->pixelHeight(), 50);
    EXPECT_EQ(plain->size(), (Vec2{2, 0.5f}));  // 100 pixels per unit by default
    EXPECT_EQ(plain->localRect(), (Rect{-1, -0.25f, 2, 0.5f}));
    EXPECT_TRUE(plain->isVector());
    EXPECT_EQ(leaf->size(), (Vec2{1.5f, 3}));
    EXPECT_EQ(leaf->localRect(), (Rect{-0.75f, 0, 1.5f, 3}));  // hangs from its bottom middle
    EXPECT_EQ(engine->resources().load<Sprite>("T/Leaf"), leaf);  // cached
}

TEST_F(Sprites, BitmapsLoadAndScreenshotsRoundTrip) {
    solid("Red", "#ff0000", 30, 20);
    start(30, 20);
    ASSERT_TRUE(load(R"({"objects":[{"name":"Cam","components":[{"type":"Camera","orthographicSize":0.1}]},
        {"name":"S","components":[{"type":"SpriteRenderer","sprite":"T/Red"}]}]})"));
    ASSERT_TRUE(renderer().saveScreenshot((content / "resources" / "T" / "Shot.png").string()));
    Sprite* png = engine->resources().load<Sprite>("T/Shot");
    ASSERT_NE(png, nullptr);
    EXPECT_FALSE(png->isVector());
    EXPECT_EQ(png->pixelWidth(), 30);
    EXPECT_EQ(png->pixelHeight(), 20);
    // Drawn back 1:1, the bitmap shows the red it was made of.
    ASSERT_TRUE(load(R"({"objects":[{"name":"Cam","components":[{"type":"Camera","orthographicSize":0.1,"backgroundColor":"#000000"}]},
        {"name":"S","components":[{"type":"SpriteRenderer","sprite":"T/Shot"}]}]})"));
    ASSERT_TRUE(renderer().renderToSurface());
    EXPECT_TRUE(test::near(renderer().pixel(15, 10), Color{1, 0, 0}));
}

TEST_F(Sprites, BadFilesAreContentErrorsNamingObjectFieldAndCause) {
    struct Bad {
        const char* name;
        const char* svg;      // nullptr: no picture file at all
        const char* sidecar;  // nullptr: none
        const char* cause;
    };
    const char* ok = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>";
    const Bad cases[] = {
        {"Missing", nullptr, nullptr, "not found"},
        {"NotSvg", "this is not a picture", nullptr, "not a readable SVG"},
        {"EmptySvg", "<svg xmlns='http://www.w3.org/2000/svg'></svg>", nullptr, "not a readable SVG"},
        {"BadJson", ok, "{\"ppu\": ", "BadJson.sprite.json"},
        {"ZeroPpu", ok, R"({"ppu": 0})", "'ppu' must be a number above 0"},
        {"BadPivot", ok, R"({"pivot": "middle"})", "'pivot' must be [x, y]"},
        {"Unknown", ok, R"({"ppu": 50, "border": 2})", "unknown field 'border'"},
    };
    for (const Bad& b : cases) {
        if (b.svg) writeFile(std::string("T/") + b.name + ".svg", b.svg);
        if (b.sidecar) writeFile(std::string("T/") + b.name + ".sprite.json", b.sidecar);
    }
    writeFile("T/Broken.png", "\x89PNG not really");
    start();
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.name);
        LogCapture log;
        EXPECT_FALSE(load(std::string(R"({"objects":[{"name":"Holder","children":[{"name":"Art","components":[
            {"type":"SpriteRenderer","sprite":"T/)") + b.name + "\"}]}]}]}"));
        const std::string& e = engine->lastContentError();
        EXPECT_NE(e.find("object 'Holder/Art'"), std::string::npos) << e;
        EXPECT_NE(e.find("field 'SpriteRenderer.sprite'"), std::string::npos) << e;
        EXPECT_NE(e.find(b.cause), std::string::npos) << e;
        EXPECT_EQ(log.count(LogLevel::Error), 1);  // reported once
    }
    EXPECT_EQ(engine->resources().load<Sprite>("T/Broken"), nullptr);
    EXPECT_EQ(engine->resources().load<Sprite>("../outside"), nullptr);
}

TEST_F(Sprites, ContentFieldsOfRenderersAndTheirErrors) {
    solid("Box", "#ffffff");
    start();
    ASSERT_TRUE(load(R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","sprite":"T/Box",
        "color":"#ff000080","sortingLayer":"Foreground","sortingOrder":-3,"flipY":true,
        "maskInteraction":"VisibleInsideMask","drawMode":"Tiled","size":[3,2],"enabled":false}]}]})"));
    auto* r = engine->find("A")->get<SpriteRenderer>();
    EXPECT_EQ(r->sortingLayer, SortingLayer(SortingLayer::kForeground));
    EXPECT_EQ(r->sortingOrder, -3);
    EXPECT_TRUE(r->flipY);
    EXPECT_EQ(r->maskInteraction, MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(r->size, (Vec2{3, 2}));
    EXPECT_FALSE(r->enabled());
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6);

    const std::pair<const char*, const char*> bad[] = {
        {R"("sortingLayer":"Middle")", "sorting layer"},
        {R"("maskInteraction":"Outside")", "enum"},
        {R"("drawMode":3.5)", "enum"},
    };
    for (auto [field, cause] : bad) {
        EXPECT_FALSE(load(std::string(R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer",)") + field + "}]}]}"));
        EXPECT_NE(engine->lastContentError().find(cause), std::string::npos) << engine->lastContentError();
    }
}

TEST_F(Sprites, BoundsFollowPivotScaleFlipAndRotation) {
    solid("Wide", "#ffffff", 200, 100);  // 2 x 1 units
    writeFile("T/Wide.sprite.json", R"({"pivot": [0, 0]})");
    start();
    ASSERT_TRUE(load(R"({"objects":[{"name":"P","position":[10,5,3],"children":[
        {"name":"A","components":[{"type":"SpriteRenderer","sprite":"T/Wide"}]}]}]})"));
    Node* a = engine->find("P/A");
    auto* r = a->get<SpriteRenderer>();
    struct Case {
        Vec3 scale;
        float degrees;
        bool flipX;
        Vec2 min, max;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0, false, {10, 5}, {12, 6}},      // grows right and up from the pivot corner
        {{2, 3, 1}, 0, false, {10, 5}, {14, 8}},
        {{-1, 1, 1}, 0, false, {8, 5}, {10, 6}},      // negative scale mirrors about the pivot
        {{1, 1, 1}, 0, true, {8, 5}, {10, 6}},        // as flipX does
        {{1, 1, 1}, 90, false, {9, 5}, {10, 7}},      // a quarter turn stands it up, to the left
        {{1, -2, 1}, 0, false, {10, 3}, {12, 5}},
    };
    for (const Case& c : cases) {
        a->setLocalScale(c.scale);
        a->setLocalEulerAngles({0, 0, c.degrees});
        r->flipX = c.flipX;
        Bounds b = r->bounds();
        EXPECT_NEAR(b.min().x, c.min.x, 1e-4);
        EXPECT_NEAR(b.min().y, c.min.y, 1e-4);
        EXPECT_NEAR(b.max().x, c.max.x, 1e-4);
        EXPECT_NEAR(b.max().y, c.max.y, 1e-4);
        EXPECT_FLOAT_EQ(b.center.z, 3);
    }
    r->drawMode = SpriteDrawMode::Tiled;  // tiled: the area, from the same pivot
    r->size = {5, 0.5f};
    a->setLocalScale({1, 1, 1});
    a->setLocalEulerAngles({0, 0, 0});
    r->flipX = false;
    EXPECT_NEAR(r->bounds().max().x, 15, 1e-4);
    EXPECT_NEAR(r->bounds().max().y, 5.5f, 1e-4);
    r->sprite = nullptr;
    EXPECT_EQ(r->bounds().size, (Vec3{0, 0, 0}));
}

// The renderer keeps each sprite's place in the world between frames: every kind of change
// after a drawn frame must still show in the next one.
TEST_F(Sprites, WhatChangesAfterAFrameShowsInTheNext) {
    writeFile("T/Half.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                            "<rect width='5' height='10' fill='#ff0000'/><rect x='5' width='5' height='10' fill='#0000ff'/></svg>");
    solid("Green", "#00ff00", 10, 10);
    start(40, 20);  // 100 pixels a unit: the 10-pixel sprite is 10 pixels on screen
    ASSERT_TRUE(load(R"({"objects":[{"name":"Cam","components":[{"type":"Camera","orthographicSize":0.1,"backgroundColor":"#000000"}]},
        {"name":"P","children":[{"name":"S","components":[{"type":"SpriteRenderer","sprite":"T/Half"}]}]}]})"));
    Node* parent = engine->find("P");
    Node* cam = engine->find("Cam");
    auto* r = engine->find("P/S")->get<SpriteRenderer>();
    const Color red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0}, black{0, 0, 0};
    struct Case {
        const char* change;
        std::function<void()> apply;
        int x;  // a pixel on row 10, and what it shows
        Color at;
        int x2;
        Color at2;
    };
    const Case cases[] = {
        {"first frame", [] {}, 17, red, 23, blue},
        {"the parent moves", [&] { parent->setPosition({0.1f, 0, 0}); }, 27, red, 17, black},
        {"flipped", [&] { r->flipX = true; }, 27, blue, 33, red},
        {"the parent turns half round", [&] { parent->setLocalEulerAngles({0, 0, 180}); }, 27, red, 33, blue},
        {"another sprite", [&] { r->sprite = engine->resources().load<Sprite>("T/Green"); }, 30, green, 20, black},
        {"the camera moves", [&] { cam->setPosition({0.1f, 0, cam->position().z}); }, 20, green, 30, black},
        {"under the camera", [&] { engine->find("P/S")->setParent(cam, true); }, 20, green, 30, black},
        {"moving with the camera", [&] { cam->setPosition({0.2f, 0, cam->position().z}); }, 20, green, 30, black},
        {"tiled wider", [&] { r->drawMode = SpriteDrawMode::Tiled, r->size = {0.3f, 0.1f}; }, 8, green, 32, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        ASSERT_TRUE(renderer().renderToSurface());
        EXPECT_TRUE(test::near(renderer().pixel(c.x, 10), c.at));
        EXPECT_TRUE(test::near(renderer().pixel(c.x2, 10), c.at2));
    }
}

// A large picture with wide empty margins (a row of hills under an empty sky) goes to the
// device as its inked part only, and must still draw in the same place, size and facing in
// every way a sprite can be drawn.
TEST_F(Sprites, ALargePictureWithEmptyMarginsKeepsOnlyItsInkAndDrawsTheSame) {
    const std::string ink = "<rect x='30' y='250' width='90' height='60' fill='#ff3030'/>"
                            "<rect x='80' y='250' width='40' height='15' fill='#3060ff'/>"
                            "<circle cx='45' cy='295' r='10' fill='#30ff60'/>";
    writeFile("T/Cut.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='600'>" + ink + "</svg>");
    // The same picture under a faint ink over all of it, which keeps it whole.
    writeFile("T/Whole.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='600'>"
                             "<rect width='600' height='600' fill='#000000' fill-opacity='0.02'/>" + ink + "</svg>");
    constexpr int W = 800, H = 600;
    start(W, H);  // 100 pixels a unit: the sprite is 6 x 6 units
    ASSERT_TRUE(load(R"({"objects":[{"name":"Cam","components":[{"type":"Camera","orthographicSize":3,"backgroundColor":"#000000"}]},
        {"name":"S","components":[{"type":"SpriteRenderer","sprite":"T/Cut"}]}]})"));
    Sprite* cut = engine->resources().load<Sprite>("T/Cut");
    Sprite* whole = engine->resources().load<Sprite>("T/Whole");
    ASSERT_TRUE(cut && whole);

    // Only the ink (90 x 60 of the 600 pixels, and a clear pixel around it) is kept.
    TextureRegion cutImage = renderer().spriteImage(*cut, 600), wholeImage = renderer().spriteImage(*whole, 600);
    ASSERT_TRUE(cutImage && wholeImage);
    const float raster = float(renderer().rasterHeightFor(*cut, 600));  // the size step at or above 600
    EXPECT_TRUE(wholeImage.whole());
    EXPECT_GE(wholeImage.texture->height(), 600);
    ASSERT_FALSE(cutImage.whole());
    EXPECT_NEAR(cutImage.uv.w * float(cutImage.texture->width()), raster * 0.15f + 2, 2);
    EXPECT_NEAR(cutImage.uv.h * float(cutImage.texture->height()), raster * 0.1f + 2, 2);
    EXPECT_NEAR(cutImage.content.x, 0.05f, 0.01f);
    EXPECT_NEAR(cutImage.content.y, 0.4167f, 0.01f);
    EXPECT_NEAR(cutImage.content.w, 0.15f, 0.01f);
    // A texture of its own is still the whole picture.
    const Texture* own = renderer().spriteTexture(*cut, 600);
    ASSERT_NE(own, nullptr);
    EXPECT_NEAR(own->width(), raster, 1);

    Node* s = engine->find("S");
    auto* r = s->get<SpriteRenderer>();
    struct Case {
        const char* how;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"plain", [] {}},
        {"moved a fraction of a pixel", [&] { s->setPosition({0.013f, -0.021f, 0}); }},
        {"flipped", [&] { r->flipX = true, r->flipY = true; }},
        {"scaled", [&] { r->flipX = r->flipY = false, s->setLocalScale({1.21f, 0.81f, 1}); }},
        {"turned", [&] { s->setLocalScale({1, 1, 1}), s->setLocalEulerAngles({0, 0, 33}); }},
        {"tiled", [&] { s->setLocalEulerAngles({0, 0, 0}), r->drawMode = SpriteDrawMode::Tiled, r->size = {14, 10}; }},
        {"tiled, the area's edge through the ink", [&] { r->size = {14, 0.8f}; }},
        {"tiled and turned", [&] { r->size = {14, 10}, s->setLocalEulerAngles({0, 0, 90}); }},
    };
    // Where each colour of the ink shows: its box on screen and how many pixels it covers.
    struct Ink {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, pixels = 0;
    };
    auto picture = [&](Sprite* sprite) {
        r->sprite = sprite;
        std::vector<Ink> inks(3);
        if (!renderer().renderToSurface()) return inks;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color c = renderer().pixel(x, y);
                int which = c.r > 0.6f && c.g < 0.4f && c.b < 0.4f ? 0 : c.b > 0.6f && c.r < 0.4f ? 1 : c.g > 0.6f && c.r < 0.4f ? 2 : -1;
                if (which < 0) continue;
                Ink& k = inks[size_t(which)];
                k.x0 = std::min(k.x0, x), k.y0 = std::min(k.y0, y), k.x1 = std::max(k.x1, x), k.y1 = std::max(k.y1, y);
                ++k.pixels;
            }
        return inks;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.apply();
        std::vector<Ink> got = picture(cut), want = picture(whole);
        // Within two pixels: this device samples the nearest texel and rounds the edges of a
        // copy its own way, for the small texture and the large one alike.
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("colour " + std::to_string(i));
            EXPECT_GT(want[i].pixels, 100);  // in view
            EXPECT_NEAR(got[i].x0, want[i].x0, 2);
            EXPECT_NEAR(got[i].x1, want[i].x1, 2);
            EXPECT_NEAR(got[i].y0, want[i].y0, 2);
            EXPECT_NEAR(got[i].y1, want[i].y1, 2);
            EXPECT_NEAR(got[i].pixels, want[i].pixels, 2 * (want[i].x1 - want[i].x0 + want[i].y1 - want[i].y0));  // a ring
        }
    }
}

}  // namespace

namespace {

TEST_F(Sprites, PicturesShareAnAtlasInSizeSteps) {
    solid("A", "#ff0000");
    solid("B", "#00ff00", 100, 50);
    start(2000, 1600);  // a screen larger than every raster asked for below
    Sprite* a = engine->resources().load<Sprite>("T/A");
    Sprite* b = engine->resources().load<Sprite>("T/B");
    TextureRegion a50 = renderer().spriteImage(*a, 50), b50 = renderer().spriteImage(*b, 50);
    ASSERT_TRUE(a50 && b50);
    EXPECT_EQ(a50.texture, b50.texture);  // one texture, so one device call for both
    EXPECT_FALSE(a50.uv.overlaps(b50.uv));
    for (Rect uv : {a50.uv, b50.uv}) {
        EXPECT_GE(uv.x, 0);
        EXPECT_GE(uv.y, 0);
        EXPECT_LE(uv.x + uv.w, 1);
        EXPECT_LE(uv.y + uv.h, 1);
    }
    // The region is as many pixels as the raster: about the drawn height, never less.
    float pageSide = float(a50.texture->width());
    EXPECT_GE(a50.uv.h * pageSide, 50);
    EXPECT_LT(a50.uv.h * pageSide, 50 * 1.2f);
    EXPECT_NEAR(b50.uv.w / b50.uv.h, 2, 0.05);  // keeps the picture's shape
    // Nearby sizes share a raster; a much larger one gets its own.
    EXPECT_EQ(renderer().spriteImage(*a, 51).uv, a50.uv);
    EXPECT_NE(renderer().spriteImage(*a, 100).uv, a50.uv);
    // Too large for the atlas: a texture of its own, all of it.
    TextureRegion big = renderer().spriteImage(*a, 1500);
    ASSERT_TRUE(big);
    EXPECT_NE(big.texture, a50.texture);
    EXPECT_EQ(big.uv, (Rect{0, 0, 1, 1}));
    EXPECT_GE(big.texture->height(), 1500);
    // The stand-alone texture of a sprite is its own whole picture.
    const Texture* own = renderer().spriteTexture(*b, 50);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, a50.texture);
    EXPECT_GE(own->height(), 50);
    EXPECT_NEAR(float(own->width()) / float(own->height()), 2, 0.05);
}

TEST_F(Sprites, AtlasPagesStartSmallAndGrowWhenFull) {
    // A few small pictures must not hold a page of the largest size; a picture that does not
    // fit the first page opens a larger one, and every region still maps to its own pixels.
    solid("A", "#ff0000");
    start(2000, 1600);
    Sprite* a = engine->resources().load<Sprite>("T/A");
    struct Case {
        int height;
        int pageSide;
    } cases[] = {{100, 512}, {250, 512}, {400, 1024}};
    const Texture* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TextureRegion r = renderer().spriteImage(*a, float(c.height));
        ASSERT_TRUE(r);
        if (!first) first = r.texture;
        EXPECT_EQ(r.texture->width(), c.pageSide);
        EXPECT_EQ(r.texture == first, c.pageSide == 512);
        EXPECT_GE(r.uv.h * float(c.pageSide), float(c.height));
        EXPECT_LT(r.uv.h * float(c.pageSide), float(c.height) * 1.2f);
        EXPECT_LE(r.uv.y + r.uv.h, 1);
    }
}

TEST_F(Sprites, APicturePinnedToTheViewIsNoLargerThanTheScreen) {
    // A sky drawn well past the screen's edges, moving with the camera: the screen shows at
    // most its own size of it. The same picture elsewhere may scroll into view whole.
    solid("Wide", "#3366ff", 400, 240);
    solid("Tall", "#ff6633", 100, 400);
    start(320, 180);
    struct Case {
        const char* path;
        float drawnHeight;
    } cases[] = {{"T/Wide", 1723}, {"T/Wide", 181}, {"T/Tall", 900}, {"T/Tall", 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " drawn " + std::to_string(c.drawnHeight));
        Sprite* s = engine->resources().load<Sprite>(c.path);
        ASSERT_NE(s, nullptr);
        TextureRegion pinned = renderer().spriteImage(*s, c.drawnHeight, true);
        ASSERT_TRUE(pinned);
        int h = renderer().rasterHeightFor(*s, c.drawnHeight, true);
        int w = int(std::ceil(float(h) * float(s->pixelWidth()) / float(s->pixelHeight())));
        EXPECT_LE(w, 321);
        EXPECT_LE(h, 180);
        // Still as large as the screen allows.
        EXPECT_GT(std::max(float(w) / 320.0f, float(h) / 180.0f), 0.95f);
        EXPECT_GE(renderer().rasterHeightFor(*s, c.drawnHeight, false), std::min(int(c.drawnHeight), 4096));
    }
    // Smaller than the screen: the next size step up from the drawn size, pinned or not.
    Sprite* wide = engine->resources().load<Sprite>("T/Wide");
    EXPECT_EQ(renderer().rasterHeightFor(*wide, 60, true), 64);
    EXPECT_EQ(renderer().rasterHeightFor(*wide, 60, false), 64);
}

}  // namespace

namespace {

// Every SVG of the game's content: the size read from its document is the size the picture
// library draws it at, so nothing has to be drawn just to be measured.
TEST(SvgDocuments, TheSizeReadFromTheDocumentIsTheSizeItIsDrawnAt) {
    int checked = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(test::contentDir() / "resources")) {
        if (e.path().extension() != ".svg") continue;
        std::string text;
        ASSERT_TRUE(Resources::readFile(e.path(), text));
        int w = 0, h = 0;
        ASSERT_TRUE(Sprite::svgNaturalSize(text, w, h)) << e.path();
        int drawnW = 0, drawnH = 0;
        ASSERT_TRUE(Sprite::svgDrawnSize(text, drawnW, drawnH)) << e.path();
        EXPECT_EQ(w, drawnW) << e.path();
        EXPECT_EQ(h, drawnH) << e.path();
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(SvgDocuments, OnlyAPlainOpaqueRectangleOverTheWholeViewIsAFlatFill) {
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\" viewBox=\"0 0 4 4\">\n";
    struct Case {
        const char* name;
        std::string body;
        bool flat;
        Color color;
    } cases[] = {
        {"white", "<rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#ffffff\"/>\n", true, Color::white()},
        {"black, no position", "<rect width=\"4\" height=\"4\" fill=\"#000000\"/>", true, Color::black()},
        {"a colour", "<rect width=\"4\" height=\"4\" fill=\"#3366cc\"/>", true, Color{0.2f, 0.4f, 0.8f, 1}},
        {"part of the view", "<rect width=\"3\" height=\"4\" fill=\"#ffffff\"/>", false, {}},
        {"moved", "<rect x=\"1\" width=\"4\" height=\"4\" fill=\"#ffffff\"/>", false, {}},
        {"rounded", "<rect width=\"4\" height=\"4\" rx=\"1\" fill=\"#ffffff\"/>", false, {}},
        {"outlined", "<rect width=\"4\" height=\"4\" fill=\"#ffffff\" stroke=\"#000000\"/>", false, {}},
        {"see-through", "<rect width=\"4\" height=\"4\" fill=\"#ffffff\" opacity=\"0.5\"/>", false, {}},
        {"two shapes", "<rect width=\"4\" height=\"4\" fill=\"#ffffff\"/><circle r=\"1\"/>", false, {}},
        {"a named colour", "<rect width=\"4\" height=\"4\" fill=\"white\"/>", false, {}},
        {"not closed", "<rect width=\"4\" height=\"4\" fill=\"#ffffff\">", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Color got;
        EXPECT_EQ(Sprite::svgFlatColor(head + c.body + "</svg>\n", got), c.flat);
        if (c.flat) EXPECT_TRUE(test::near(got, c.color));
    }
    // The interface's white and black are flat fills.
    Color white;
    std::string text;
    ASSERT_TRUE(Resources::readFile(test::contentDir() / "resources" / "UI" / "White.svg", text));
    EXPECT_TRUE(Sprite::svgFlatColor(text, white));
}

}  // namespace
