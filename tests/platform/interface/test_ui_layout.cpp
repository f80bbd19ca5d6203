// Canvas scaling, rectangle layout and hit testing of interface objects.
#include <cmath>

#include "platform/interface/Canvas.h"
#include "platform/interface/CanvasScaler.h"
#include "platform/core/Engine.h"
#include "platform/interface/Image.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct UiLayoutTest : test::EngineFixture {
    Interface* ui() { return engine->service<Interface>(); }
    // Gives null for a path that names nothing, so a test can assert on it before use.
    UIRect* rectOf(const std::string& path) {
        Node* n = engine->find(path, true);
        return n ? n->get<UIRect>() : nullptr;
    }
};

// A match of 0 follows the width, 1 follows the height, and values between blend the two.
struct ScaleCase {
    const char* name;
    float w, h, match, expected;
};

// The blend is geometric, not a plain average. At 1024x768 the ratios are 1024 / 1280 = 0.8 and
// 768 / 720 = 1.067, so halfway is sqrt(0.8 * 1.067) = 0.924, where an average would give 0.933.
// At 16:9 both ratios are 1.5 and the match makes no difference.
TEST(CanvasScalerRule, ScaleFactorsAgainstA1280x720Reference) {
    const Vec2 ref{1280, 720};
    // 4:3 at 1024x768, 16:9 at 1920x1080, 21:9 at 2560x1080.
    const ScaleCase cases[] = {
        {"4:3 width", 1024, 768, 0, 0.8f},
        {"4:3 blend", 1024, 768, 0.5f, std::sqrt(0.8f * (768.0f / 720))},
        {"4:3 height", 1024, 768, 1, 768.0f / 720},
        {"16:9 width", 1920, 1080, 0, 1.5f},
        {"16:9 blend", 1920, 1080, 0.5f, 1.5f},
        {"16:9 height", 1920, 1080, 1, 1.5f},
        {"21:9 width", 2560, 1080, 0, 2.0f},
        {"21:9 blend", 2560, 1080, 0.5f, std::sqrt(2.0f * 1.5f)},
        {"21:9 height", 2560, 1080, 1, 1.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::scaleFor({c.w, c.h}, ref, c.match), c.expected, 1e-4f) << c.name;
    // A reference width of 0 would otherwise be a division by zero.
    EXPECT_FLOAT_EQ(CanvasScaler::scaleFor({1280, 720}, {0, 720}, 0), 1.0f) << "a zero reference keeps scale 1";
    EXPECT_FLOAT_EQ(CanvasScaler::scaleFor({1280, 720}, ref, 7), CanvasScaler::scaleFor({1280, 720}, ref, 1));
}

// Anchor and pivot are both the top-right corner, so anchoredPosition is the gap between the
// button's corner and the canvas's. Layout y runs up, so -20, -20 points inwards on both axes.
const char* kCornerScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0}],
   "children": [
     {"name": "Pause", "components": [
        {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-20, -20], "sizeDelta": [100, 50]},
        {"type": "Image"}]}
   ]}]})";

TEST_F(UiLayoutTest, CornerButtonStaysInItsCornerAsTheScreenAndMatchChange) {
    ASSERT_TRUE(load(kCornerScene)) << engine->lastContentError();
    UIRect* pause = rectOf("Canvas/Pause");
    ASSERT_NE(pause, nullptr);
    ui()->setScreenSize({1280, 720});
    Rect r = pause->screenRect();
    // The right edge is 20 in from 1280 and the button is 100 wide, so x is 1160. The y of 20 is
    // the gap from the top, as screen rectangles count down from there.
    EXPECT_NEAR(r.x, 1280 - 20 - 100, 0.01f);
    EXPECT_NEAR(r.y, 20, 0.01f);
    EXPECT_NEAR(r.w, 100, 0.01f);
    EXPECT_NEAR(r.h, 50, 0.01f);

    // 4:3 matching width: scale 0.8, the margin and size shrink with it, still top-right.
    ui()->setScreenSize({1024, 768});
    r = pause->screenRect();
    // The scale is 1024 / 1280 = 0.8, so the margin of 20 becomes 16 and the width of 100 becomes
    // 80.
    EXPECT_NEAR(r.x + r.w, 1024 - 16, 0.01f);
    EXPECT_NEAR(r.y, 16, 0.01f);
    EXPECT_NEAR(r.w, 80, 0.01f);

    // The match changed at run time takes effect at the next layout.
    engine->find("Canvas")->get<CanvasScaler>()->matchWidthOrHeight = 1;
    // Writing the field does not lay anything out by itself; the frame does. A new screen size, by
    // contrast, is seen above without a step.
    step();
    r = pause->screenRect();
    float s = 768.0f / 720;
    // The scale is now 768 / 720 = 1.067, so the button is 106.7 wide and ends 21.3 from the
    // right.
    EXPECT_NEAR(r.w, 100 * s, 0.01f);
    EXPECT_NEAR(r.x + r.w, 1024 - 20 * s, 0.01f);
}

TEST_F(UiLayoutTest, LocalPositionAndAnchoredPositionAreOnePlacement) {
    ASSERT_TRUE(load(kCornerScene)) << engine->lastContentError();
    ui()->setScreenSize({1280, 720});
    UIRect* pause = rectOf("Canvas/Pause");
    // The anchor point is the canvas's top-right corner, (640, 360) from its centre.
    EXPECT_NEAR(pause->node().localPosition().x, 640 - 20, 1e-3f);
    // The node's local position is its pivot measured from the parent's centre, here (620, 340).
    EXPECT_NEAR(pause->node().localPosition().y, 360 - 20, 1e-3f);
    // An animation moving the node moves the layout placement with it.
    pause->node().setLocalPosition({600, 300, 0});
    step();
    // Read back from the node: 600 - 640 = -40 and 300 - 360 = -60. The step is what carries the
    // node's move into the layout fields.
    EXPECT_NEAR(pause->anchoredPosition.x, -40, 1e-3f);
    EXPECT_NEAR(pause->anchoredPosition.y, -60, 1e-3f);
    // Scaling about the pivot (the top-right corner) keeps that corner in place.
    pause->node().setLocalScale({0.5f, 0.5f, 1});
    step();
    Rect r = pause->screenRect();
    // The corner stays at the -40 set by the move above, so the right edge is 1240 while the width
    // halves from 100 to 50.
    EXPECT_NEAR(r.x + r.w, 1280 - 40, 0.01f);
    EXPECT_NEAR(r.w, 50, 0.01f);
}

TEST_F(UiLayoutTest, StretchedRectFollowsItsParent) {
    // Where the anchors are apart, sizeDelta is added to the span between them. The panel is 1000
    // - 40 by 500 - 40, centred, which leaves 20 on each side. There is no CanvasScaler, so units
    // are pixels.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}],
         "children": [{"name": "Bar", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 0], "pivot": [0, 0],
                       "sizeDelta": [0, 10]}]}]}]}]})"))
        << engine->lastContentError();
    ui()->setScreenSize({1000, 500});
    Rect panel = rectOf("Canvas/Panel")->screenRect();
    EXPECT_NEAR(panel.x, 20, 1e-3f);
    EXPECT_NEAR(panel.w, 960, 1e-3f);
    EXPECT_NEAR(panel.h, 460, 1e-3f);
    Rect bar = rectOf("Canvas/Panel/Bar")->screenRect();
    EXPECT_NEAR(bar.x, 20, 1e-3f);
    // Half of the panel's 960, with a sizeDelta of 0 across.
    EXPECT_NEAR(bar.w, 480, 1e-3f);
    // The panel runs from y 20 to 480 on the screen. The bar's anchors and pivot are at the
    // bottom, so its 10 pixels of height grow upwards from 480.
    EXPECT_NEAR(bar.y + bar.h, 480, 1e-3f) << "the bar sits on the panel's bottom edge";
}

// A rectangle follows its parent at once when it moves to another parent or when applyLayout
// asks for it, the object's children with it; the next frame's layout brings the rest along.
TEST_F(UiLayoutTest, RectanglesFollowANewParentAndAnAppliedLayout) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Wide", "components": [{"type": "UIRect", "sizeDelta": [400, 100]}]},
        {"name": "Tall", "components": [{"type": "UIRect", "sizeDelta": [100, 300]}], "children": [
          {"name": "Fill", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [{"name": "Half", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                                          "pivot": [0, 0.5], "sizeDelta": [0, 0]}]}]}]}]}]})"))
        << engine->lastContentError();
    ui()->setScreenSize({1000, 500});
    UIRect* fill = rectOf("Canvas/Tall/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->rect().w, 100, 1e-3f);
    EXPECT_NEAR(fill->rect().h, 300, 1e-3f);

    // No step follows before the checks: the stretched rectangle must take the size 400 x 100 from
    // the move alone.
    fill->node().setParent(engine->find("Canvas/Wide"), false);
    EXPECT_NEAR(fill->rect().w, 400, 1e-3f) << "the new parent's rectangle, before any layout";
    EXPECT_NEAR(fill->rect().h, 100, 1e-3f);

    UIRect* wide = rectOf("Canvas/Wide");
    wide->sizeDelta = {600, 50};
    wide->anchoredPosition = {100, 0};
    // The path goes through Wide now, since Half moved along with Fill.
    UIRect* half = rectOf("Canvas/Wide/Fill/Half");
    ASSERT_NE(half, nullptr);
    // Asked of the deepest object while only its grandparent has changed, so the call must work
    // down from the ancestors. Half's width goes from Wide's 600 through Fill to 300.
    half->applyLayout();
    EXPECT_NEAR(half->rect().w, 300, 1e-3f);
    EXPECT_NEAR(half->rect().h, 50, 1e-3f);
    Rect onScreen = half->screenRect();
    // Wide's centre is at 500 + 100 and its left edge 300 further left, where Half begins.
    // Vertically it is centred on 250 and 50 high, so it starts at 225.
    EXPECT_NEAR(onScreen.x, 500 + 100 - 300, 1e-3f) << "the parents were placed first";
    EXPECT_NEAR(onScreen.w, 300, 1e-3f);
    EXPECT_NEAR(onScreen.y, 250 - 25, 1e-3f);

    wide->sizeDelta = {200, 200};
    step();
    // Half of Wide's new 200. No applyLayout call this time, so the step has to bring the change
    // down two levels.
    EXPECT_NEAR(half->rect().w, 100, 1e-3f) << "the frame's layout";
    EXPECT_NEAR(half->screenRect().h, 200, 1e-3f);
}

// Despite its name, Back has the higher sorting order and lies on top. Glass comes after Child and
// covers Panel completely, so it would be hit before both if it caught pointers.
const char* kOverlapScene = R"({"objects": [
  {"name": "Back", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
     {"name": "Big", "components": [{"type": "UIRect", "sizeDelta": [400, 400]}, {"type": "Image"}]}]},
  {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
     {"name": "Panel", "components": [{"type": "UIRect", "sizeDelta": [200, 200]}, {"type": "Image"}], "children": [
        {"name": "Child", "components": [{"type": "UIRect", "sizeDelta": [50, 50]}, {"type": "Image"}]},
        {"name": "Glass", "components": [{"type": "UIRect", "sizeDelta": [300, 300]}, {"type": "Image", "raycastTarget": false}]}
     ]}]}]})";

TEST_F(UiLayoutTest, HitTestingThroughOverlappingPanels) {
    ASSERT_TRUE(load(kOverlapScene)) << engine->lastContentError();
    ui()->setScreenSize({1280, 720});
    // Lists the hits from the topmost down, so the comparisons check order as well as membership.
    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (Graphic* g : ui()->raycastAll(p)) out.push_back(g->node().name);
        return out;
    };
    // The canvas with the higher sorting order lies on top; a child over its parent; the
    // glass pane that does not catch pointers is passed through.
    EXPECT_EQ(names({640, 360}), (std::vector<std::string>{"Big", "Child", "Panel"}));
    // Big reaches from x 440 to 840 and Panel only from 540 to 740, so at 790 just Big is left.
    EXPECT_EQ(names({640 + 150, 360}), (std::vector<std::string>{"Big"}));
    EXPECT_TRUE(names({10, 10}).empty());

    engine->find("Back")->setActive(false);
    // Asked without a step after each change, so a hit test must see the objects' present state
    // and not that of the last frame.
    EXPECT_EQ(ui()->raycast({640, 360})->node().name, "Child");
    engine->find("Front/Panel/Child", true)->setActive(false);
    EXPECT_EQ(ui()->raycast({640, 360})->node().name, "Panel");
    // A panel scaled to nothing (closed by its animation) catches nothing.
    engine->find("Front/Panel")->setLocalScale({0, 0, 1});
    EXPECT_EQ(ui()->raycast({640, 360}), nullptr);
}

TEST_F(UiLayoutTest, ClippingParentLimitsHits) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "View", "components": [{"type": "UIRect", "sizeDelta": [100, 100], "clipChildren": true}], "children": [
           {"name": "Wide", "components": [{"type": "UIRect", "sizeDelta": [600, 50]}, {"type": "Image"}]}]}]}]})"))
        << engine->lastContentError();
    ui()->setScreenSize({1280, 720});
    // View has no Image of its own, so this hit can only be Wide.
    EXPECT_NE(ui()->raycast({640, 360}), nullptr);
    // Wide reaches from x 340 to 940 and so covers 840, but View ends at 690. Only the clipping
    // makes this a miss.
    EXPECT_EQ(ui()->raycast({640 + 200, 360}), nullptr) << "outside the clipping viewport";
}

}  // namespace
