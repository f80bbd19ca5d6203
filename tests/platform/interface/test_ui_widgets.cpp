// Buttons, pointer events, sliders, scroll views and the touch controls, driven by injected
// pointers as a player's mouse and fingers would.
#include "platform/interface/Button.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/interface/Interface.h"
#include "platform/interface/PointerEvents.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/Slider.h"
#include "platform/interface/UIRect.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Records the calls that content-bound events make, so that tests can compare them as plain
// strings. Scenes name this component as UiTestTarget in their bindings, and the fixture feeds
// pointer positions straight into the interface service. Clicks, drags and values take effect
// during the injection and are checked right after it. Results that belong to a frame, such as
// laid-out rectangles, hover under moving objects, inertia and input axes, are read after step().
struct Target : Component {
    std::vector<std::string> calls;
    void Clicked() { calls.push_back("Clicked"); }
    void Level(int n) { calls.push_back("Level " + std::to_string(n)); }
    // std::to_string prints six decimals, so 0.5 is recorded as "Zoom 0.500000".
    void Zoom(float v) { calls.push_back("Zoom " + std::to_string(v)); }
};
// Registered at namespace scope, so the type exists before a test loads a scene. The strings given
// here are the ones the scenes must use for "component" and "op".
const Registrar<Target> kTarget("UiTestTarget", [](TypeBuilder<Target>& t) {
    t.op("Clicked", &Target::Clicked);
    t.op("Level", &Target::Level);
    t.op("Zoom", &Target::Zoom);
});

struct UiWidgetTest : test::EngineFixture {
    Interface* ui() { return engine->service<Interface>(); }
    // Gives null when the path finds no node, instead of calling get on nothing.
    template <class T> T* at(const std::string& path) {
        Node* n = engine->find(path, true);
        return n ? n->get<T>() : nullptr;
    }
    // Press and release share one pointer id and one place, with no frame between them, so the
    // whole tap is handled before this returns.
    void tap(Vec2 p, int id = kMousePointer) {
        ui()->injectPointer(id, p, true);
        ui()->injectPointer(id, p, false);
    }
};

// A 1280x720 canvas at scale 1: canvas units are pixels, the centre is (640, 360).
const char* kButtonScene = R"({"objects": [
  {"name": "Logic", "components": [{"type": "UiTestTarget"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "UIRect", "sizeDelta": [200, 80]}, {"type": "Image"},
       {"type": "Button", "onClick": [
          {"target": "Logic", "component": "UiTestTarget", "op": "Clicked"},
          {"target": "Logic", "component": "UiTestTarget", "op": "Level", "arg": 5}]}],
     "children": [{"name": "Label", "components": [{"type": "UIRect", "sizeDelta": [180, 60]}, {"type": "Image"}]}]}
  ]}]})";

TEST_F(UiWidgetTest, ButtonRunsBoundCallsThenRuntimeListeners) {
    ASSERT_TRUE(load(kButtonScene)) << engine->lastContentError();
    auto* button = at<Button>("Canvas/Play");
    auto* logic = at<Target>("Logic");
    // Passing true counts only the calls bound in the scene. Without it, listeners added from code
    // count too, which makes 3 below.
    EXPECT_EQ(button->onClick.listenerCount(true), 2);

    int runtime = 0;
    int id = button->onClick.addListener([&] { ++runtime; });
    EXPECT_EQ(button->onClick.listenerCount(), 3);
    EXPECT_EQ(button->onClick.listenerCount(true), 2);

    tap({640, 360});  // on the label: the tap bubbles up to the button
    EXPECT_EQ(logic->calls, (std::vector<std::string>{"Clicked", "Level 5"}));
    EXPECT_EQ(runtime, 1);

    EXPECT_TRUE(button->onClick.removeListener(id));
    // An id is good for one removal; the second attempt reports false and changes nothing.
    EXPECT_FALSE(button->onClick.removeListener(id));
    int other = 0;
    button->onClick.addListener([&] { ++other; });
    button->onClick.removeAllListeners();  // run-time listeners only
    EXPECT_EQ(button->onClick.listenerCount(), 2);
    tap({640, 360});
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(other, 0);
    // Each tap runs both bound calls, so two taps leave 4 entries.
    EXPECT_EQ(logic->calls.size(), 4u) << "the content-bound calls stay";
}

TEST_F(UiWidgetTest, TapRulesInteractableDragOffAndReleaseElsewhere) {
    ASSERT_TRUE(load(kButtonScene)) << engine->lastContentError();
    auto* button = at<Button>("Canvas/Play");
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });

    // Pressed, slid off and released outside: no tap.
    ui()->injectPointer(0, {640, 360}, true);
    EXPECT_EQ(button->state(), Button::State::Pressed);
    // The same id with the button still down is a move, not a second press. The button covers x
    // 540..740 and y 320..400, so (100, 100) is well outside.
    ui()->injectPointer(0, {100, 100}, true);
    EXPECT_EQ(button->state(), Button::State::Normal);
    ui()->injectPointer(0, {100, 100}, false);
    EXPECT_EQ(clicks, 0);

    button->interactable = false;
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), Button::State::Disabled);
    step();
    EXPECT_EQ(button->graphic()->drawColor(), button->disabledColor);

    button->interactable = true;
    // Another pointer id, to show that the tap does not depend on pointer 0 or the mouse.
    tap({640, 360}, 3);
    EXPECT_EQ(clicks, 1);
    // An inactive button takes no taps.
    engine->find("Canvas/Play")->setActive(false);
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWidgetTest, BadBindingsAreContentErrors) {
    struct Case {
        const char* binding;
        const char* message;
    };
    // Each binding spoils one part only: the type, the operation, the target, the component on
    // that target, a left-out target, and the kind of argument. The message is a fragment that the
    // error must contain.
    const Case cases[] = {
        {R"({"target": "Logic", "component": "NoSuchType", "op": "Clicked"})", "unknown component type 'NoSuchType'"},
        {R"({"target": "Logic", "component": "UiTestTarget", "op": "Nope"})", "has no operation 'Nope'"},
        {R"({"target": "Missing", "component": "UiTestTarget", "op": "Clicked"})", "Missing"},
        {R"({"target": "Canvas", "component": "UiTestTarget", "op": "Clicked"})", "has no component UiTestTarget"},
        {R"({"component": "UiTestTarget", "op": "Clicked"})", "needs \"target\""},
        {R"({"target": "Logic", "component": "UiTestTarget", "op": "Clicked", "arg": [1]})", "\"arg\" must be"},
    };
    for (const auto& c : cases) {
        // The binding goes inside the onClick array, and the tail closes, in order, the button and
        // its array, B, the canvas and the root object.
        std::string json = std::string(R"({"objects": [{"name": "Logic", "components": [{"type": "UiTestTarget"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "B", "components": [
            {"type": "UIRect"}, {"type": "Image"}, {"type": "Button", "onClick": [)") + c.binding + "]}]}]}]}";
        EXPECT_FALSE(load(json)) << c.binding;
        const std::string& err = engine->lastContentError();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Whatever is wrong, the error must also give the entry's index in the list and the path
        // of the object, so that an author can find it.
        EXPECT_NE(err.find("Button.onClick[0]"), std::string::npos) << err;
        EXPECT_NE(err.find("Canvas/B"), std::string::npos) << err;
    }
}

TEST_F(UiWidgetTest, PointerDownUpExitReachAnyObject) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pad", "components": [{"type": "UIRect", "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "PointerEvents"}]}]}]})"))
        << engine->lastContentError();
    auto* events = at<PointerEvents>("Canvas/Pad");
    std::vector<std::string> seen;
    // lastEvent() is read inside the listener, while the event it describes is being delivered.
    events->onDown.addListener([&] { seen.push_back("down " + std::to_string(events->lastEvent().pointerId)); });
    events->onUp.addListener([&] { seen.push_back("up"); });
    events->onExit.addListener([&] { seen.push_back("exit"); });
    events->onClick.addListener([&] { seen.push_back("click"); });
    // Brings the mouse over the pad before pressing. No onEnter listener is added, so this leaves
    // nothing in the list.
    ui()->injectPointer(kMousePointer, {640, 360}, false);  // hover only
    ui()->injectPointer(kMousePointer, {640, 360}, true);
    ui()->injectPointer(kMousePointer, {900, 360}, true);  // slides off while pressed
    // The pad's right edge is at x 690, so the release at 900 is outside it. The object that was
    // pressed still gets its up, but no click.
    ui()->injectPointer(kMousePointer, {900, 360}, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"down -1", "exit", "up"}));
    seen.clear();
    tap({640, 360}, 1);  // a finger: lifting it also leaves
    // After a finger's tap the exit comes last, behind the click, since a lifted finger hovers
    // over nothing. The exit above came before the up because the mouse slid off first.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "up", "click", "exit"}));
}

// Hover follows objects that move under a pointer that stays still, whichever way they move:
// by code between frames, or by the frame's own hooks.
TEST_F(UiWidgetTest, HoverFollowsObjectsMovingUnderAStillPointer) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pad", "components": [{"type": "UIRect", "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "PointerEvents"}]}]}]})"))
        << engine->lastContentError();
    auto* events = at<PointerEvents>("Canvas/Pad");
    auto* rect = at<UIRect>("Canvas/Pad");
    std::vector<std::string> seen;
    events->onEnter.addListener([&] { seen.push_back("enter"); });
    events->onExit.addListener([&] { seen.push_back("exit"); });
    // x 900 is 260 right of the centre, and the pad reaches only 50 to each side of its own.
    ui()->injectPointer(kMousePointer, {900, 360}, false);  // beside the pad, and left there
    step(3);
    EXPECT_TRUE(seen.empty());
    struct Case {
        const char* how;
        float x;
        const char* event;
    };
    // The order matters, as each case starts where the last one left the pad. At 260 it covers x
    // 850..950 and so the pointer at 900, at -260 it covers 330..430, and at 240 it covers
    // 830..930.
    const Case cases[] = {{"slides under it", 260, "enter"}, {"slides away", -260, "exit"}, {"back again", 240, "enter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        seen.clear();
        rect->anchoredPosition = {c.x, 0};
        step(2);  // at most a frame after the layout that shows the move
        // Comparing the whole list also catches an event sent twice during the two frames.
        EXPECT_EQ(seen, std::vector<std::string>{c.event});
    }
}

// Area stretches over the whole slider with no size of its own, so the track is the slider's full
// 400 units. The Zoom binding has no "arg", which is how the slider's value reaches it.
const char* kSliderScene = R"({"objects": [
  {"name": "Logic", "components": [{"type": "UiTestTarget"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Zoom", "components": [{"type": "UIRect", "sizeDelta": [400, 40]}, {"type": "Image"},
       {"type": "Slider", "fillRect": "Canvas/Zoom/Area/Fill", "handleRect": "Canvas/Zoom/Area/Handle",
        "onValueChanged": [{"target": "Logic", "component": "UiTestTarget", "op": "Zoom"}]}],
     "children": [{"name": "Area", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [
         {"name": "Fill", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]},
         {"name": "Handle", "components": [{"type": "UIRect", "sizeDelta": [20, 40]}, {"type": "Image"}]}]}]}
  ]}]})";

TEST_F(UiWidgetTest, SliderDraggedToHalf) {
    ASSERT_TRUE(load(kSliderScene)) << engine->lastContentError();
    auto* slider = at<Slider>("Canvas/Zoom");
    std::vector<float> values;
    slider->onValueChanged.addListener([&](float v) { values.push_back(v); });
    // The track runs from x 440 to 840. Press near its left end, drag to its middle.
    ui()->injectPointer(0, {480, 360}, true);
    // (480 - 440) / 400 = 0.1. The press alone sets the value, without waiting for a drag.
    EXPECT_NEAR(slider->value(), 0.1f, 1e-4f);
    ui()->injectPointer(0, {600, 362}, true);
    ui()->injectPointer(0, {640, 365}, true);
    ui()->injectPointer(0, {640, 365}, false);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    // The press and the two moves report 0.1, 0.4 and 0.5. The release adds nothing, and the small
    // drift in y does not matter to a horizontal slider.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values.back(), 0.5f, 1e-4f);
    // The bound call got the value, the fill and handle follow it.
    EXPECT_EQ(at<Target>("Logic")->calls.back(), "Zoom 0.500000");
    // The rectangles are read after a frame has laid out the new value.
    step();
    Rect fill = at<UIRect>("Canvas/Zoom/Area/Fill")->screenRect();
    EXPECT_NEAR(fill.x, 440, 0.01f);
    // Half of the 400 unit track.
    EXPECT_NEAR(fill.w, 200, 0.01f);
    EXPECT_NEAR(at<UIRect>("Canvas/Zoom/Area/Handle")->screenRect().center().x, 640, 0.01f);
    // Dragging past the end clamps; setting from code notifies once; same value is silent.
    ui()->injectPointer(0, {640, 360}, true);
    // Unclamped this would be (2000 - 440) / 400 = 3.9.
    ui()->injectPointer(0, {2000, 360}, true);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ui()->injectPointer(0, {2000, 360}, false);
    values.clear();
    slider->setValue(0);
    slider->setValue(0);
    slider->setValueWithoutNotify(0.3f);
    // The value was 1, so the first setValue(0) is a change and reports. The second finds 0
    // already there, and the last call changes the value silently.
    EXPECT_EQ(values, (std::vector<float>{0}));
}

// A 200x200 viewport showing a 200x1000 column of content, anchored to the viewport's top.
const char* kScrollScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "View", "components": [{"type": "UIRect", "sizeDelta": [200, 200], "clipChildren": true}, {"type": "Image"},
       {"type": "ScrollRect", "content": "Canvas/View/Content", "horizontal": false, "movementType": "Clamped"}],
     "children": [{"name": "Content", "components": [{"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                     "anchoredPosition": [0, 400], "sizeDelta": [0, 1000]}]}]}
  ]}]})";

// The content is 1000 high in a 200 high view, so its y offset runs from 0, showing the top, to
// 800, showing the bottom. The normalized position runs the other way: 1 at the top and 0 at the
// bottom.
TEST_F(UiWidgetTest, ScrollViewSetToItsTopAndDragged) {
    ASSERT_TRUE(load(kScrollScene)) << engine->lastContentError();
    auto* scroll = at<ScrollRect>("Canvas/View");
    auto* content = at<UIRect>("Canvas/View/Content");
    step();
    // The scene starts the offset at 400, so 1 - 400 / 800 = 0.5.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    std::vector<float> reported;
    scroll->onValueChanged.addListener([&](Vec2 p) { reported.push_back(p.y); });

    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    // Screen y grows downwards: the view is centred on 360 and 200 high, so its top is at 260. The
    // rectangle is right at once, without a frame in between.
    EXPECT_NEAR(content->screenRect().y, 260, 1e-3f) << "content top at the viewport top";
    step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 1, 1e-4f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);

    // A drag counts from where it began (past the drag threshold). Dragging up 100 px from
    // the bottom position is clamped; down 300 px moves the content 300 units down.
    ui()->injectPointer(0, {640, 360}, true);
    // 12 px gets past the drag threshold, and the drag then counts from this point, y 348.
    ui()->injectPointer(0, {640, 348}, true);
    ui()->injectPointer(0, {640, 248}, true);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);
    ui()->injectPointer(0, {640, 648}, true);
    // 648 - 348 = 300, so the offset is 800 - 300 = 500. Counting from the last pointer position,
    // 248, would give 400, so the stretch lost to clamping must not add up.
    EXPECT_NEAR(content->anchoredPosition.y, 500, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 300.0f / 800, 1e-4f);
    // Held still, then flicked down 20 px a frame.
    step(40);
    // A frame runs after every move, so the drag has a speed over time. The moves add 200 px,
    // which brings the offset to about 300 and leaves room above for the inertia to show.
    for (int i = 1; i <= 10; ++i) {
        ui()->injectPointer(0, {640, 648.0f + 20 * i}, true);
        step();
    }
    ui()->injectPointer(0, {640, 848}, false);
    // Offsets grow upwards, so content moving down the screen has a negative y velocity.
    EXPECT_LT(scroll->velocity().y, 0) << "the flick keeps the content moving down";
    float before = content->anchoredPosition.y;
    step(10);
    EXPECT_LT(content->anchoredPosition.y, before) << "...showing more of its top, with inertia";
    // Clamped movement holds during inertia too: the offset may not pass 0, the content's top.
    EXPECT_GE(content->anchoredPosition.y, 0);
    step(300);
    // Exactly zero, not merely small, so the view really comes to rest.
    EXPECT_EQ(scroll->velocity().y, 0) << "inertia dies out";
    EXPECT_GE(scroll->verticalNormalizedPosition(), 0);
    EXPECT_LE(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(UiWidgetTest, ElasticScrollViewSpringsBack) {
    std::string json = kScrollScene;
    // 9 is the length of "Clamped" with its quotes. If the scene stopped containing that text,
    // find would return npos and replace would throw.
    json.replace(json.find("\"Clamped\""), 9, "\"Elastic\"");
    ASSERT_TRUE(load(json)) << engine->lastContentError();
    auto* scroll = at<ScrollRect>("Canvas/View");
    auto* content = at<UIRect>("Canvas/View/Content");
    scroll->setVerticalNormalizedPosition(1);
    ui()->injectPointer(0, {640, 360}, true);
    ui()->injectPointer(0, {640, 372}, true);
    ui()->injectPointer(0, {640, 472}, true);  // pulls the top edge down past the viewport's top
    EXPECT_LT(content->anchoredPosition.y, 0);
    // The finger goes 100 px past the point where the drag began, with the content already at its
    // top. Undamped, the offset would be -100.
    EXPECT_GT(content->anchoredPosition.y, -100) << "overshoot is damped";
    ui()->injectPointer(0, {640, 472}, false);
    // Springing back starts only after the release and takes time, so the offset is checked after
    // 120 frames and with a wider tolerance.
    step(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(UiWidgetTest, TwoFingersHoldRightAndJumpAtOnce) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Left", "components": [{"type": "UIRect", "anchoredPosition": [-500, -250], "sizeDelta": [100, 100]}, {"type": "Image"},
           {"type": "TouchButton", "axis": "Horizontal", "axisValue": -1}]},
        {"name": "Right", "components": [{"type": "UIRect", "anchoredPosition": [-380, -250], "sizeDelta": [100, 100]}, {"type": "Image"},
           {"type": "TouchButton", "axis": "Horizontal", "axisValue": 1}]},
        {"name": "Jump", "components": [{"type": "UIRect", "anchoredPosition": [500, -250], "sizeDelta": [100, 100]}, {"type": "Image"},
           {"type": "TouchButton", "button": "Jump"}]}
      ]}]})"))
        << engine->lastContentError();
    Input* input = engine->service<Input>();
    ASSERT_NE(input, nullptr);
    // Anchored positions count from the centre with y up, while pointers use screen pixels with y
    // down, so y changes sign: (-380, -250) becomes (260, 610).
    Vec2 right{640 - 380, 360 + 250}, jump{640 + 500, 360 + 250}, left{640 - 500, 360 + 250};
    ui()->injectPointer(0, right, true);
    ui()->injectPointer(1, jump, true);
    step();
    EXPECT_EQ(input->getAxisRaw("Horizontal"), 1);
    // The press is checked in the first frame after it, and the hold in the next one.
    EXPECT_TRUE(input->getButtonDown("Jump"));
    step();
    EXPECT_TRUE(input->getButton("Jump"));
    EXPECT_EQ(input->getAxisRaw("Horizontal"), 1);
    // Lifting one finger keeps the other's control held.
    ui()->injectPointer(1, jump, false);
    step();
    EXPECT_FALSE(input->getButton("Jump"));
    EXPECT_EQ(input->getAxisRaw("Horizontal"), 1);
    // Sliding from right to left changes direction without lifting.
    ui()->injectPointer(0, left, true);
    step();
    EXPECT_EQ(input->getAxisRaw("Horizontal"), -1);
    // Hiding the controls lets go of everything.
    engine->find("Canvas")->setActive(false);
    step();
    // Pointer 0 is still down here, so it is hiding the canvas, not a release, that sets the axis
    // back to 0.
    EXPECT_EQ(input->getAxisRaw("Horizontal"), 0);
}

TEST_F(UiWidgetTest, TouchButtonWithUnknownNamesIsReported) {
    // Must exist before the load if it is to catch what the load reports.
    LogCapture logs;
    // Unlike a bad binding, an unknown button name does not refuse the scene. It is logged as an
    // error naming the object and the field.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Odd", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "TouchButton", "button": "Fly"}]}]}]})"));
    EXPECT_TRUE(logs.contains("Canvas/Odd", LogLevel::Error));
    EXPECT_TRUE(logs.contains("TouchButton.button", LogLevel::Error));
    tap({640, 360}, 0);  // pressing it does nothing and breaks nothing
    step();
    // The unknown name must not end up driving a real button.
    EXPECT_FALSE(engine->service<Input>()->getButton("Jump"));
}

}  // namespace
