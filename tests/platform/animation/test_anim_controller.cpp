// Animator: transitions on every parameter kind, triggers, exit times, events per pass,
// real-time mode, clip tracks, and content errors.
#include <fstream>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Receives animation events and carries fields for clips to key.
struct AnimProbe : Component {
    float value = 0;
    // These two registered fields and the three after them cover the value kinds the track test
    // keys: float, bool, int, Color and Vec2. steps, hits and said record which events arrived.
    bool flag = false;
    int level = 0;
    Color tint;
    Vec2 offset;
    int steps = 0;
    std::vector<int> hits;
    std::string said;
    // The switches below make StepSound change the scene while the animator is still firing
    // events. They start off, so a test that sets none gets plain counting.
    bool disableOnStep = false;
    bool destroySelfOnStep = false;
    // Not owned. A test that keeps running should clear it once the deactivation has done its
    // work, or every later step repeats it.
    Node* deactivateOnStep = nullptr;

    // Counts first and acts afterwards, so a test still sees the step that disabled its animator
    // or deactivated another node.
    void StepSound() {
        ++steps;
        if (disableOnStep) get<Animator>()->setEnabled(false);
        if (deactivateOnStep) deactivateOnStep->setActive(false);
        // This comes last because it takes away the node this probe belongs to. No member may be
        // used after it.
        if (destroySelfOnStep) engine().destroyImmediate(&node());
    }
    void Hit(int n) { hits.push_back(n); }
    // Appends instead of assigning, so an event fired twice shows up as "endend" instead of
    // passing for "end".
    void Say(std::string s) { said += s; }
};

// Clips find the probe by this registered name in a track's "component", and scenes by it in a
// component's "type". Fields listed here can be keyed, and the ops are what a clip event's
// "function" names. The member said is left out on purpose for the content error test, which
// expects a track on it to be refused as an unknown field.
const Registrar<AnimProbe> kProbe("TestAnimProbe", [](TypeBuilder<AnimProbe>& t) {
    t.field("value", &AnimProbe::value);
    t.field("flag", &AnimProbe::flag);
    t.field("level", &AnimProbe::level);
    t.field("tint", &AnimProbe::tint);
    t.field("offset", &AnimProbe::offset);
    t.op("StepSound", &AnimProbe::StepSound);
    t.op("Hit", &AnimProbe::Hit);
    t.op("Say", &AnimProbe::Say);
});

// Builds animated objects from controller JSON on top of the engine fixture. A test calls
// animated(), changes parameters through the returned Animator, advances time with step(),
// runFor() or engine->frame(), and reads the result from the animator or its probe.
struct AnimatorTest : test::EngineFixture {
    // Owns the controllers, while animators get plain pointers to them. Since each one sits behind
    // a unique_ptr, those pointers stay valid when the vector grows.
    std::vector<std::unique_ptr<AnimatorController>> controllers;

    // Parses the JSON and keeps the result for the rest of the test. Bad JSON is recorded as a
    // test failure with the parser's message, and the caller gets nullptr, because EXPECT does not
    // end the test.
    AnimatorController* controller(const std::string& json) {
        std::string err;
        auto c = AnimatorController::fromJson(json, engine->resources(), "test.controller.json", err);
        EXPECT_TRUE(c) << err;
        if (!c) return nullptr;
        controllers.push_back(std::move(c));
        return controllers.back().get();
    }

    // An object with a probe and an animator playing the controller.
    Animator* animated(const std::string& json, const char* name = "Thing") {
        // The empty scene is loaded just for the first object. Later calls join the scene already
        // active, so one test can hold several animators.
        if (!engine->activeScene()) {
            EXPECT_TRUE(load(R"({"objects":[]})"));
        }
        Node* n = engine->createNode(name);
        n->add<AnimProbe>();
        Animator* a = n->add<Animator>();
        a->setController(controller(json));
        return a;
    }
    // Looks the probe up on the animator's own node. The reference is good as long as that node
    // exists, so it must not be kept past a destroy.
    static AnimProbe& probe(Animator* a) { return *a->get<AnimProbe>(); }
};

// Every parameter kind and condition mode, each from Idle to its own state.
const char* kConditions = R"({
  "parameters": [{"name": "b", "type": "bool"}, {"name": "f", "type": "float"},
                 {"name": "i", "type": "int"}, {"name": "go", "type": "trigger"}],
  "states": [{"name": "Idle"}, {"name": "BoolOn"}, {"name": "FloatHigh"}, {"name": "FloatLow"},
             {"name": "IntThree"}, {"name": "IntNotZero"}, {"name": "IntBig"}, {"name": "IntNegative"},
             {"name": "Triggered"}],
  "transitions": [
    {"from": "Idle", "to": "BoolOn", "conditions": [{"parameter": "b", "mode": "if"}]},
    {"from": "BoolOn", "to": "Idle", "conditions": [{"parameter": "b", "mode": "ifNot"}]},
    {"from": "Idle", "to": "FloatHigh", "conditions": [{"parameter": "f", "mode": "greater", "threshold": 0.5}]},
    {"from": "Idle", "to": "FloatLow", "conditions": [{"parameter": "f", "mode": "less", "threshold": -0.5}]},
    {"from": "Idle", "to": "IntThree", "conditions": [{"parameter": "i", "mode": "equals", "threshold": 3}]},
    {"from": "Idle", "to": "IntBig", "conditions": [{"parameter": "i", "mode": "greater", "threshold": 10}]},
    {"from": "Idle", "to": "IntNegative", "conditions": [{"parameter": "i", "mode": "less", "threshold": 0}]},
    {"from": "IntThree", "to": "IntNotZero", "conditions": [{"parameter": "i", "mode": "notEqual", "threshold": 3}]},
    {"from": "Idle", "to": "Triggered", "conditions": [{"parameter": "go", "mode": "if"}]}
  ]})";

// Gives each case a fresh object, lets it settle in Idle, applies one parameter change and checks
// the state one step later.
TEST_F(AnimatorTest, TransitionsOnEveryParameterKind) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // Comparisons are strict: 0.5 is not greater than the threshold 0.5, so that case stays in
    // Idle. The integer 4 stays too, as it is not 3, not above 10 and not below 0.
    const Case cases[] = {
        {"bool true", [](Animator& a) { a.setBool("b", true); }, "BoolOn"},
        {"float above", [](Animator& a) { a.setFloat("f", 0.75f); }, "FloatHigh"},
        {"float at threshold stays", [](Animator& a) { a.setFloat("f", 0.5f); }, "Idle"},
        {"float below", [](Animator& a) { a.setFloat("f", -0.75f); }, "FloatLow"},
        {"int equals", [](Animator& a) { a.setInteger("i", 3); }, "IntThree"},
        {"int other value stays", [](Animator& a) { a.setInteger("i", 4); }, "Idle"},
        {"int greater", [](Animator& a) { a.setInteger("i", 11); }, "IntBig"},
        {"int less", [](Animator& a) { a.setInteger("i", -1); }, "IntNegative"},
        {"trigger", [](Animator& a) { a.setTrigger("go"); }, "Triggered"},
        {"trigger reset before the frame", [](Animator& a) { a.setTrigger("go"); a.resetTrigger("go"); }, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animator* a = animated(kConditions);
        // With all parameters at their defaults no transition out of Idle may fire: f at 0 lies
        // between -0.5 and 0.5, and i at 0 is not 3, not above 10 and not below 0.
        step();
        ASSERT_TRUE(a->isInState("Idle"));
        c.set(*a);
        step();
        EXPECT_EQ(a->currentStateName(), c.expected);
        // Removes the object so that the next case starts with a new animator and untouched
        // parameters.
        engine->destroyImmediate(&a->node());
    }
    // The way back: ifNot on a bool, notEqual on an int.
    Animator* a = animated(kConditions);
    a->setBool("b", true);
    step();
    a->setBool("b", false);
    step();
    EXPECT_TRUE(a->isInState("Idle"));
    // b is false again by now, so the integer condition is the one transition out of Idle that can
    // fire. In IntThree the animator then stays while i is 3, since the way out asks for a value
    // other than 3.
    a->setInteger("i", 3);
    step();
    EXPECT_TRUE(a->isInState("IntThree"));
    // The condition compares with 3, not with zero as the state's name suggests, so 0 satisfies
    // it.
    a->setInteger("i", 0);
    step();
    EXPECT_TRUE(a->isInState("IntNotZero"));
    EXPECT_EQ(a->getInteger("i"), 0);
}

// Sets two triggers, of which a transition tests one. The transition from "any" makes a trigger
// that was not used up visible, because it would pull the animator back into Hurt.
TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator* a = animated(R"({
      "parameters": [{"name": "hurt", "type": "trigger"}, {"name": "unused", "type": "trigger"}],
      "states": [{"name": "Idle"}, {"name": "Hurt", "clip": {"length": 0.25}}],
      "transitions": [
        {"from": "any", "to": "Hurt", "conditions": [{"parameter": "hurt", "mode": "if"}]},
        {"from": "Hurt", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})");
    a->setTrigger("hurt");
    a->setTrigger("unused");
    step();
    EXPECT_TRUE(a->isInState("Hurt"));
    EXPECT_FALSE(a->getBool("hurt"));    // used up by the transition
    EXPECT_TRUE(a->getBool("unused"));   // nothing tested it: still set
    // Hurt lasts 0.25 s and leaves at exit time 1, so half a second covers the whole clip and the
    // return to Idle.
    runFor(0.5);
    EXPECT_TRUE(a->isInState("Idle"));   // back, and not hurt a second time
    runFor(0.5);
    EXPECT_TRUE(a->isInState("Idle"));
    // A used trigger can be set again and works as it did the first time.
    a->setTrigger("hurt");
    step();
    EXPECT_TRUE(a->isInState("Hurt"));
}

// Follows one animator through two exit times: one without a condition, and one in a looping state
// that also needs a bool.
TEST_F(AnimatorTest, ExitTimeWaitsForTheStatesProgress) {
    Animator* a = animated(R"({
      "parameters": [{"name": "ready", "type": "bool"}],
      "states": [{"name": "Intro", "clip": {"length": 1}},
                 {"name": "Loop", "clip": {"length": 1, "loop": true}},
                 {"name": "Done"}],
      "transitions": [
        {"from": "Intro", "to": "Loop", "hasExitTime": true, "exitTime": 0.5},
        {"from": "Loop", "to": "Done", "hasExitTime": true, "exitTime": 0.5,
         "conditions": [{"parameter": "ready", "mode": "if"}]}]})");
    runFor(0.4);
    EXPECT_TRUE(a->isInState("Intro"));
    EXPECT_NEAR(a->normalizedTime(), 0.4f, 0.02f);
    // This brings the total to 0.6 s. Intro is 1 s long with exit time 0.5, so it has left by now
    // without any condition.
    runFor(0.2);
    EXPECT_TRUE(a->isInState("Loop"));
    // In a looping state an exit time below 1 recurs each pass: a condition that comes true
    // after this pass's exit point waits for the next pass's.
    runFor(0.7);  // Loop at about 0.6..0.7
    // Set after Loop has passed 0.5 in its first pass, so the next chance to leave is at 1.5.
    a->setBool("ready", true);
    runFor(0.6);  // about 1.3: not yet 1.5
    EXPECT_TRUE(a->isInState("Loop"));
    // Before this call 1.9 s have run, of which Intro took about 0.5. Another 0.3 s carries Loop
    // past 1.5 with the condition true.
    runFor(0.3);
    EXPECT_TRUE(a->isInState("Done"));
}

// One pass of Run gives two steps and one hit. Kick has its single event exactly at the clip's
// end, the place where a clip that does not loop could miss it or repeat it.
const char* kEvents = R"({
  "states": [{"name": "Run", "clip": {"length": 1, "loop": true, "events": [
                 {"time": 0, "function": "StepSound"}, {"time": 0.5, "function": "StepSound"},
                 {"time": 0.75, "function": "Hit", "argument": 7}]}},
             {"name": "Kick", "clip": {"length": 0.5, "events": [{"time": 0.5, "function": "Say", "argument": "end"}]}}]})";

TEST_F(AnimatorTest, EventsFireOncePerPassAlsoWhenLoopingAndFast) {
    struct Case {
        float speed;
        double seconds;
        // Expected counts over the run. Speed 2 covers 6.2 s of clip time: steps at 0, 0.5 and so
        // on up to 6 make 13, and hits at 0.75 up to 5.75 make 6. Speed 0.5 covers 1.55 s: steps
        // at 0, 0.5, 1 and 1.5, and one hit at 0.75.
        int steps, hits;
    };
    // Passes start at 0: 3.1 s at speed 1 is passes 0..3 (steps at 0, .5, 1, 1.5, 2, 2.5, 3).
    for (const Case c : {Case{1, 3.1, 7, 3}, Case{2, 3.1, 13, 6}, Case{0.5f, 3.1, 4, 1}}) {
        SCOPED_TRACE(c.speed);
        Animator* a = animated(kEvents);
        // Set before the first frame, so the whole run goes at this speed.
        a->speed = c.speed;
        runFor(c.seconds);
        EXPECT_EQ(probe(a).steps, c.steps);
        EXPECT_EQ(int(probe(a).hits.size()), c.hits);
        // EXPECT does not stop the test, so this keeps a run without hits from reading an empty
        // vector.
        if (!probe(a).hits.empty()) {
            EXPECT_EQ(probe(a).hits[0], 7);
        }
        engine->destroyImmediate(&a->node());
    }
    // A frame longer than a whole pass still fires every event of every pass in it.
    Animator* a = animated(kEvents);
    // Fires the event at time 0, which is the 1 in the sum below. The next frame brings the clip
    // to about 0.31, short of the step at 0.5.
    engine->frame(0.01f);
    engine->frame(0.3f);  // scaled frames are capped at 1/3 s
    a->speed = 10;
    // Moves the clip from about 0.31 to 3.31. That crosses steps at 0.5, 1, 1.5, 2, 2.5 and 3, and
    // hits at 0.75, 1.75 and 2.75.
    engine->frame(0.3f);  // 3 more passes
    EXPECT_EQ(probe(a).steps, 1 + 6);
    EXPECT_EQ(int(probe(a).hits.size()), 3);
    // A clip that does not loop fires its end event once, however long it then holds.
    a->play("Kick");
    // The speed is still 10, so the clip's end is passed many times over, yet its event must
    // arrive once.
    runFor(2);
    EXPECT_EQ(probe(a).said, "end");
}

// The step at time 0 switches the animator off. In 2 s of running, neither the step at 0.5 nor the
// hit at 0.75 may follow.
TEST_F(AnimatorTest, EventThatDisablesTheAnimatorStopsTheRestOfThePass) {
    Animator* a = animated(kEvents);
    probe(a).disableOnStep = true;
    runFor(2);
    EXPECT_EQ(probe(a).steps, 1);
    EXPECT_TRUE(probe(a).hits.empty());
}

// Changes the set of animators while it is being advanced. The first object's event takes the
// second one out, and the third object destroys itself from its own event.
TEST_F(AnimatorTest, EventsMayDestroyOrDeactivateAnimatedObjects) {
    Animator* first = animated(kEvents, "First");
    Animator* second = animated(kEvents, "Second");
    Animator* third = animated(kEvents, "Third");
    probe(first).deactivateOnStep = &second->node();  // leaves the walk before its turn
    probe(third).destroySelfOnStep = true;           // goes away in the middle of its own advance
    // After this the pointer third must not be used, as its node is gone. The checks below find
    // that object by name instead.
    step();
    EXPECT_EQ(probe(first).steps, 1);
    EXPECT_EQ(probe(second).steps, 0);
    EXPECT_EQ(engine->find("Third"), nullptr);
    // A deactivated animator leaves the count just as a destroyed one does, so the first is the
    // one that remains.
    EXPECT_EQ(engine->service<Animation>()->animatorCount(), 1);
    probe(first).deactivateOnStep = nullptr;
    // Together with the single step above, this takes the clip just past 1. The steps at 0, 0.5
    // and 1 make three.
    runFor(1);
    EXPECT_EQ(probe(first).steps, 3);
}

// Runs two animators with the same JSON side by side, one on game time and one on real time, so
// the pause shows as the difference between them.
TEST_F(AnimatorTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    const char* json = R"({"states": [{"name": "Open", "clip": {"length": 2}}]})";
    Animator* scaled = animated(json, "Scaled");
    Animator* real = animated(json, "Real");
    real->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Set before any frame has run, so the scaled animator can be expected at exactly 0.
    engine->time().setTimeScale(0);
    runFor(1);
    EXPECT_FLOAT_EQ(scaled->normalizedTime(), 0);
    // One real second of a 2 s clip is 0.5. The scaled animator reaches 0.25 further down, after
    // its first half second of running time.
    EXPECT_NEAR(real->normalizedTime(), 0.5f, 0.01f);
    engine->time().setTimeScale(1);
    runFor(0.5);
    EXPECT_NEAR(scaled->normalizedTime(), 0.25f, 0.01f);
}

// One clip keys the animator's own node, nodes below it by path, and fields of a component by
// registered name. Linear keys are checked a quarter of the way through, so each expected value is
// the first key plus a quarter of the difference.
TEST_F(AnimatorTest, TracksKeyTransformChildrenAndComponentFields) {
    Animator* a = animated(R"({
      "states": [{"name": "Show", "clip": {"length": 1, "tracks": [
        {"property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
        {"property": "rotation", "keys": [[0, 0], [1, 90]]},
        {"path": "Arm/Hand", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]},
        {"path": "Arm", "property": "active", "keys": [[0, true], [0.5, false]]},
        {"component": "TestAnimProbe", "field": "value", "interpolation": "step", "keys": [[0, 1], [0.5, 2]]},
        {"component": "TestAnimProbe", "field": "flag", "keys": [[0, false], [0.2, true]]},
        {"component": "TestAnimProbe", "field": "level", "keys": [[0, 0], [1, 10]]},
        {"component": "TestAnimProbe", "field": "tint", "keys": [[0, "#ffffffff"], [1, [1, 0, 0, 0]]]},
        {"component": "TestAnimProbe", "field": "offset", "keys": [[0, [0, 0]], [1, [4, -4]]]}]}}]})");
    Node& n = a->node();
    // Gives z a value the position track does not mention, so overwriting it would show.
    n.setLocalPosition({0, 0, 5});
    Node* arm = engine->createNode("Arm", &n);
    Node* hand = engine->createNode("Hand", arm);
    a->play("Show");  // binds the new children
    // At 0.25 the position is a quarter of [2, 4], the rotation a quarter of 90, the hand's scale
    // 1 + 0.25 × 2, the tint's green 1 - 0.25 and the offset's y a quarter of -4. The flag has
    // passed its key at 0.2.
    engine->frame(0.25f);
    EXPECT_TRUE(Vec3::same(n.localPosition(), {0.5f, 1, 5}));  // [x, y] keys leave z
    EXPECT_NEAR(n.localRotation().angleZ(), 22.5f, 1e-3f);
    EXPECT_NEAR(hand->localScale().x, 1.5f, 1e-5f);
    EXPECT_TRUE(arm->activeSelf());
    EXPECT_FLOAT_EQ(probe(a).value, 1);  // step
    EXPECT_TRUE(probe(a).flag);
    // Blending would have given about 2 here. The field keeps the first key's value until the last
    // key is reached.
    EXPECT_EQ(probe(a).level, 0);        // ints step
    EXPECT_NEAR(probe(a).tint.g, 0.75f, 1e-5f);
    EXPECT_NEAR(probe(a).offset.y, -1, 1e-5f);
    // Now at 0.55, just past the keys at 0.5 that hide the arm and raise value to 2.
    engine->frame(0.3f);
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_FLOAT_EQ(probe(a).value, 2);
    // Past the end of a clip that does not loop, the last keys hold.
    runFor(1);
    EXPECT_TRUE(Vec3::same(n.localPosition(), {2, 4, 5}));
    EXPECT_EQ(probe(a).level, 10);
    // Progress keeps counting after the end, to about 1.55 here, even though the pose no longer
    // changes.
    EXPECT_GT(a->normalizedTime(), 1.5f);
}

// Steps through a 0.3 s loop of three sprites, landing in the middle of each 0.1 s slot so that
// rounding at a key cannot decide the result.
TEST_F(AnimatorTest, SpriteFramesAndColourKeyTheSpriteRenderer) {
    Animator* a = animated(R"({
      "states": [{"name": "Run", "clip": {"length": 0.3, "loop": true, "tracks": [
        {"property": "sprite", "keys": [[0, "Hero/Hero-Run-1"], [0.1, "Hero/Hero-Run-2"], [0.2, "Hero/Hero-Run-3"]]},
        {"path": "Glow", "property": "color", "keys": [[0, [1, 1, 1, 1]], [0.3, [1, 1, 1, 0]]]}]}}]})");
    auto* body = a->node().add<SpriteRenderer>();
    auto* glow = engine->createNode("Glow", &a->node())->add<SpriteRenderer>();
    // The renderers and the Glow child were added after the controller was set, so the state is
    // played again to bind its tracks to them.
    a->play("Run");
    Sprite* frames[3];
    // Comparing pointers below works because loading the same name gives the same Sprite the clip
    // holds.
    for (int i = 0; i < 3; ++i) frames[i] = engine->resources().load<Sprite>("Hero/Hero-Run-" + std::to_string(i + 1));
    engine->frame(0.05f);
    EXPECT_EQ(body->sprite, frames[0]);
    engine->frame(0.1f);
    EXPECT_EQ(body->sprite, frames[1]);
    // The clip is at 0.15 of 0.3, so alpha has gone halfway from 1 to 0.
    EXPECT_NEAR(glow->color.a, 0.5f, 1e-5f);
    engine->frame(0.1f);
    EXPECT_EQ(body->sprite, frames[2]);
    engine->frame(0.1f);  // looped round
    EXPECT_EQ(body->sprite, frames[0]);
    // A frame that is not a sprite is a content error at load, not a blank at run time.
    std::string err;
    EXPECT_FALSE(AnimatorController::fromJson(
        R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "sprite", "keys": [[0, "Hero/Nobody"]]}]}}]})",
        engine->resources(), "hero.controller.json", err));
    // The message leads from the file to the state, the track and the key, and the next check asks
    // for the missing sprite's name as well.
    EXPECT_NE(err.find("hero.controller.json: states[0].clip: tracks[0].keys[0]"), std::string::npos) << err;
    EXPECT_NE(err.find("Hero/Nobody"), std::string::npos) << err;
}

// Covers restarting inside a clip, holding the pose while disabled, and the two ways an animator
// can come back: reset by default, or where it was with keepStateOnDisable.
TEST_F(AnimatorTest, PlayRestartsAtANormalizedTimeAndDisabledAnimatorHoldsItsPose) {
    Animator* a = animated(R"({
      "parameters": [{"name": "up", "type": "bool"}],
      "states": [{"name": "Slide", "clip": {"length": 2, "loop": true, "tracks": [
        {"component": "TestAnimProbe", "field": "value", "keys": [[0, 0], [2, 2]]}]}}]})");
    runFor(0.5);
    // The start time is a fraction of the clip, not seconds: 0.75 of 2 s is 1.5 s, where the
    // track's value is 1.5.
    a->play("Slide", 0.75f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
    // A frame of zero length applies the pose at the new time without moving on from it.
    engine->frame(0.0f);
    EXPECT_NEAR(probe(a).value, 1.5f, 1e-5f);
    a->setBool("up", true);
    a->setEnabled(false);
    runFor(1);
    EXPECT_NEAR(probe(a).value, 1.5f, 1e-5f);  // held
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
    // Enabled again: the default state from its start, parameters at their defaults.
    a->setEnabled(true);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
    EXPECT_FALSE(a->getBool("up"));
    a->keepStateOnDisable = true;
    runFor(0.5);
    a->setEnabled(false);
    a->setEnabled(true);
    // Half a second of the 2 s clip is 0.25, and it survives the disable because
    // keepStateOnDisable was set beforehand.
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 0.01f);
}

// Progress is scaled by the animator's speed, the state's speed and the speed parameter multiplied
// together. A state with a time parameter takes its progress straight from that parameter.
TEST_F(AnimatorTest, StateSpeedAndTimeParameters) {
    Animator* a = animated(R"({
      "parameters": [{"name": "rate", "type": "float", "default": 2}, {"name": "time", "type": "float"}],
      "states": [{"name": "Fast", "speed": 0.5, "speedParameter": "rate", "clip": {"length": 1, "loop": true}},
                 {"name": "Held", "timeParameter": "time", "clip": {"length": 1, "loop": true}}]})");
    a->speed = 2;
    runFor(0.25);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.01f);  // 2 × 0.5 × 2 per second
    a->play("Held");
    a->setFloat("time", 0.3f);
    // A full second passes with the animator's speed still at 2, and the progress stays at the
    // parameter's 0.3.
    runFor(1);
    EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-5f);
}

// Repeating the same mistake must not fill the log. The two 'opne' calls count as one error and
// the two setTrigger calls as one, and with 'Blend' and 'Nowhere' that makes four.
TEST_F(AnimatorTest, UnknownNamesLogOneErrorEach) {
    Animator* a = animated(R"({"parameters": [{"name": "open", "type": "bool"}], "states": [{"name": "A"}]})");
    LogCapture cap;
    a->setBool("opne", true);
    a->setBool("opne", false);
    a->setTrigger("open");  // a bool, not a trigger
    a->setTrigger("open");
    a->setFloat("Blend", 1);
    a->play("Nowhere");
    // The refused setTrigger calls left the bool as it was.
    EXPECT_FALSE(a->getBool("open"));
    EXPECT_EQ(cap.count(LogLevel::Error), 4);
    EXPECT_TRUE(cap.contains("'Thing': parameter 'opne' does not exist", LogLevel::Error));
    EXPECT_TRUE(cap.contains("parameter 'open' is a bool, not a trigger", LogLevel::Error));
    EXPECT_TRUE(cap.contains("no state 'Nowhere'", LogLevel::Error));
    // Asking for an unknown state leaves the animator in the state it had.
    EXPECT_TRUE(a->isInState("A"));
}

// Each case is a small controller with one mistake. The expected text is searched for inside the
// message, so most cases give just the part that names the place and the cause.
TEST_F(AnimatorTest, ControllerContentErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"states": []})", "test.controller.json: states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "transitions[0].to: no state 'B'"},
        {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "f", "mode": "if"}]}]})",
         "transitions[0].conditions[0].mode: mode 'if' does not apply to the float 'f'"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
         "states[0].clip: tracks[0].property: unknown property 'colour'"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}}]})",
         "tracks[0].keys[0]: expected [x, y] or [x, y, z], got 1"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"component": "TestAnimProbe", "field": "said", "keys": [[0, 1]]}]}}]})",
         "component 'TestAnimProbe' has no field 'said'"},
        {R"({"states": [{"name": "A", "clip": "Anim/Missing"}]})", "missing animation clip 'Anim/Missing'"},
        {R"({"states": [{"name": "A"}], )", "test.controller.json: bad JSON"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string err;
        EXPECT_FALSE(AnimatorController::fromJson(c.json, engine->resources(), "test.controller.json", err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// Controllers and clips as content files, referenced from a scene.
struct AnimatorContentTest : ::testing::Test {
    std::filesystem::path dir = test::freshDataDir() / "content";
    std::unique_ptr<Engine> engine;
    // Creates the folders first, since opening an ofstream does not. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk before the engine reads it.
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    // Writes all content files before creating the engine on that folder. The broken controller
    // and clip sit beside the good ones, and both are well-formed JSON.
    void SetUp() override {
        log::setEcho(false);
        EngineConfig c = test::headlessConfig();
        c.contentDir = dir;
        write("resources/Anim/Door.controller.json", R"({
          "parameters": [{"name": "open", "type": "bool"}],
          "states": [{"name": "Shut", "clip": "Anim/Door-Shut"}, {"name": "Open", "clip": "Anim/Door-Open"}],
          "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter": "open", "mode": "if"}]}]})");
        write("resources/Anim/Door-Shut.clip.json", R"({"tracks": [{"property": "rotation", "keys": [[0, 0]]}]})");
        write("resources/Anim/Door-Open.clip.json", R"({"length": 0.5, "tracks": [{"property": "rotation", "keys": [[0, 0], [0.5, 90]]}],
                                                        "events": [{"time": 0.5, "function": "Hit", "argument": 1}]})");
        write("resources/Anim/Broken.controller.json", R"({"states": [{"name": "A", "clip": "Anim/Broken"}]})");
        // The keys are in the wrong order, 1 before 0, so the error belongs to the second key,
        // tracks[0].keys[1].
        write("resources/Anim/Broken.clip.json", R"({"tracks": [{"property": "position", "keys": [[1, [0, 0]], [0, [1, 1]]]}]})");
        engine = std::make_unique<Engine>(c);
    }
};

// Goes the whole way from scene JSON to a moving door: the scene names the controller, the
// controller names its clips, and the last clip turns the node and calls the probe.
TEST_F(AnimatorContentTest, SceneAnimatorLoadsItsControllerAndClips) {
    ASSERT_TRUE(engine->loadSceneFromJson(R"({"objects":[{"name":"Door","components":[
        {"type": "TestAnimProbe"}, {"type": "Animator", "controller": "Anim/Door", "updateMode": "unscaledTime"}]}]})"))
        << engine->lastContentError();
    Node* door = engine->find("Door");
    Animator* a = door->get<Animator>();
    a->setBool("open", true);
    // With game time stopped, the door can open just if the scene's "unscaledTime" reached the
    // animator.
    engine->time().setTimeScale(0);
    // One real second is enough for the transition and the 0.5 s opening clip, which then holds
    // its last key at 90.
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
    EXPECT_TRUE(a->isInState("Open"));
    EXPECT_NEAR(door->localRotation().angleZ(), 90, 1e-3f);
    // Exactly one call with argument 1, although the clip was held past its end event.
    EXPECT_EQ(door->get<AnimProbe>()->hits, std::vector<int>{1});
}

TEST_F(AnimatorContentTest, BrokenControllerIsOneContentErrorNamingSceneFieldAndClip) {
    LogCapture cap;
    EXPECT_FALSE(engine->loadSceneFromJson(R"({"objects":[{"name":"Door","components":[
        {"type": "Animator", "controller": "Anim/Broken"}]}]})"));
    const std::string& err = engine->lastContentError();
    EXPECT_NE(err.find("'Door'"), std::string::npos) << err;
    EXPECT_NE(err.find("Animator.controller"), std::string::npos) << err;
    EXPECT_NE(err.find("resources/Anim/Broken.clip.json: tracks[0].keys[1]: keys must be in time order"), std::string::npos) << err;
    // Checked before the second load below, which is expected to fail as well and could add to the
    // count.
    EXPECT_EQ(cap.count(LogLevel::Error), 1);
    // An unknown name for an enum field also makes the scene load fail.
    EXPECT_FALSE(engine->loadSceneFromJson(R"({"objects":[{"name":"Door","components":[
        {"type": "Animator", "updateMode": "sometimes"}]}]})"));
}

}  // namespace
