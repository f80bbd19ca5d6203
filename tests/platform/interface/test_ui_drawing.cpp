// The interface in the picture: canvases over the world, clipping, fills, text and sprites,
// read back from the off-screen picture (pixels counted from the bottom-left).
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/interface/Image.h"
#include "platform/interface/Interface.h"
#include "platform/render/Renderer.h"
#include "platform/interface/UIRect.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct UiDrawingTest : test::EngineFixture {
    Renderer* renderer() { return engine->service<Renderer>(); }
    bool near(Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
    }
    // Screen point from the top-left, as the interface counts, read from the picture.
    Color at(float x, float y) { return renderer()->pixel(int(x), int(720 - 1 - y)); }
};

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
  {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
    {"name": "Badge", "components": [{"type": "UIRect", "anchoredPosition": [300, 0], "sizeDelta": [60, 60]},
       {"type": "Image", "color": [0, 0, 1, 1]}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "UIRect", "sizeDelta": [400, 200]}, {"type": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "Under", "components": [{"type": "UIRect", "anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
       {"type": "Image", "color": [1, 1, 0, 1]}]},
    {"name": "View", "components": [{"type": "UIRect", "anchoredPosition": [0, -250], "sizeDelta": [100, 100], "clipChildren": true}],
     "children": [{"name": "Wide", "components": [{"type": "UIRect", "sizeDelta": [600, 40]}, {"type": "Image", "color": [0, 1, 0, 1]}]}]},
    {"name": "Meter", "components": [{"type": "UIRect", "anchoredPosition": [-400, 200], "sizeDelta": [100, 100]},
       {"type": "Image", "sprite": "UI/White", "color": [0, 1, 1, 1], "imageType": "Filled", "fillMethod": "Radial360",
        "fillOrigin": 2, "fillAmount": 0.25}]},
    {"name": "Label", "components": [{"type": "UIRect", "anchoredPosition": [0, 250], "sizeDelta": [400, 60]},
       {"type": "Text", "text": "Leaf \u6797", "fontSize": 40, "alignment": "MiddleCenter"}]}
  ]}]})";

TEST_F(UiDrawingTest, CanvasesDrawInOrderWithClipsFillsAndText) {
    ASSERT_TRUE(load(kScene)) << engine->lastContentError();
    step();
    ASSERT_TRUE(renderer()->renderToSurface());
    EXPECT_TRUE(near(at(640, 360), {1, 0, 0})) << "the panel";
    EXPECT_TRUE(near(at(940, 360), {0, 0, 1})) << "the higher canvas draws over the other";
    EXPECT_TRUE(near(at(940 + 40, 360), {1, 1, 0})) << "...and only where it has something";
    // The wide bar shows only inside its 100 px viewport.
    EXPECT_TRUE(near(at(640, 610), {0, 1, 0}));
    EXPECT_TRUE(near(at(640 + 120, 610), {0, 0, 0}));
    // A quarter turn from the top, clockwise: the upper-right quarter of the meter.
    EXPECT_TRUE(near(at(240 + 25, 160 - 25), {0, 1, 1}));
    EXPECT_TRUE(near(at(240 - 25, 160 - 25), {0, 0, 0}));
    EXPECT_TRUE(near(at(240 + 25, 160 + 25), {0, 0, 0}));
    // Some white glyph pixels in the label's box.
    int lit = 0;
    for (int x = 440; x < 840; ++x)
        for (int y = 80; y < 140; ++y) lit += at(float(x), float(y)).r > 0.8f;
    EXPECT_GT(lit, 100);
    // Filled to the end, the meter is whole.
    engine->find("Canvas/Meter")->get<Image>()->fillAmount = 1;
    ASSERT_TRUE(renderer()->renderToSurface());
    EXPECT_TRUE(near(at(240 - 25, 160 + 25), {0, 1, 1}));
}

// A closed panel waits scaled to nothing: it must cost no drawing, and show whole once it
// scales up.
TEST_F(UiDrawingTest, APanelScaledToNothingDrawsNothingUntilItOpens) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Line", "components": [{"type": "UIRect", "anchoredPosition": [-300, 0], "sizeDelta": [0, 200]},
           {"type": "Image", "sprite": "UI/Button", "color": [1, 1, 1, 1]}]},
        {"name": "Panel", "scale": [0, 0, 1], "components": [{"type": "UIRect", "sizeDelta": [400, 200]},
           {"type": "Image", "sprite": "UI/Panel", "color": [1, 0, 0, 1]}],
         "children": [{"name": "Badge", "components": [{"type": "UIRect", "sizeDelta": [60, 60]},
           {"type": "Image", "color": [0, 0, 1, 1]}]},
           {"name": "Label", "components": [{"type": "UIRect", "sizeDelta": [300, 60]},
           {"type": "Text", "text": "Leaf", "fontSize": 40}]}]}]}]})"))
        << engine->lastContentError();
    auto drawn = [&] {
        std::vector<std::string> names;
        engine->service<Interface>()->forEachDrawn([&](Graphic& g, const Rect*) { names.push_back(g.node().name); });
        return names;
    };
    step();
    const int rasters = renderer()->rasterCount();
    ASSERT_TRUE(renderer()->renderToSurface());
    EXPECT_EQ(drawn(), std::vector<std::string>{"Line"});  // nothing of the closed panel
    EXPECT_EQ(renderer()->rasterCount(), rasters) << "no picture made for what covers no pixel";
    EXPECT_TRUE(near(at(640, 360), {0, 0, 0}));
    engine->find("Canvas/Panel")->setLocalScale({1, 1, 1});
    step();
    ASSERT_TRUE(renderer()->renderToSurface());
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Line", "Panel", "Badge", "Label"}));
    EXPECT_TRUE(near(at(640, 360), {0, 0, 1})) << "the badge over the panel";
    EXPECT_TRUE(near(at(640 - 150, 360), {1, 0, 0})) << "the panel";
}

TEST_F(UiDrawingTest, PreserveAspectKeepsTheSpriteShape) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pic", "components": [{"type": "UIRect", "sizeDelta": [400, 100], "pivot": [0, 0.5]},
           {"type": "Image", "sprite": "UI/Button", "preserveAspect": true}]}]}]})"))
        << engine->lastContentError();
    // UI/Button is 3:1; in a 4:1 box it keeps its height and is 300 wide, held at the pivot's side.
    Rect r = engine->find("Canvas/Pic")->get<Image>()->drawnRect();
    EXPECT_NEAR(r.w, 300, 0.5f);
    EXPECT_NEAR(r.h, 100, 0.5f);
    EXPECT_NEAR(r.x, 0, 0.5f);
}

}  // namespace
