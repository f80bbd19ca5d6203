// Time, routines and delayed calls.
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Each routine and hook writes a word to log as it runs, so the tests can check both what ran and
// in which order by comparing that one list. The routines cover the waits in turn: scaled time,
// real time, end of frame, next frame and a condition. Ping keeps a separate counter, because
// delayed calls reach it by name and not through a routine.
struct Timed : Component {
    std::vector<std::string> log;
    int pings = 0;
    Routine ScaledWait(float s) {
        log.push_back("scaled-begin");
        co_await wait(s);
        log.push_back("scaled-end");
    }
    Routine RealWait(float s) {
        co_await waitReal(s);
        log.push_back("real-end");
    }
    Routine EndOfFrameThenNext() {
        co_await endOfFrame();
        log.push_back("eof");
        co_await nextFrame();
        log.push_back("next");
    }
    Routine Forever() {
        for (;;) {
            co_await wait(0.1f);
            log.push_back("tick");
        }
    }
    bool flag = false;
    Routine UntilFlag() {
        co_await waitUntil([this] { return flag; });
        log.push_back("flag");
    }
    void onFrame() override { log.push_back("frame"); }
    void Ping() { ++pings; }
};

// The registration lets the scene text below create a Timed from the type name "TestTimed" and
// lets invoke find Ping by its text name. Both strings must match those used in the tests.
const Registrar<Timed> kTimed("TestTimed", [](TypeBuilder<Timed>& t) { t.op("Ping", &Timed::Ping); });

struct TimeTest : test::EngineFixture {
    Timed* t = nullptr;
    // The frame run here adds its own "frame" entry, so the log is cleared after it and not
    // before. Tests that compare the whole log rely on starting from an empty one. If the scene
    // fails to load, the assertion returns before the lookup is dereferenced.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(load(R"({"objects":[{"name":"T","components":[{"type":"TestTimed"}]}]})"));
        t = engine->find("T")->get<Timed>();
        step();
        t->log.clear();
    }
    int countOf(const std::string& s) const { return int(std::count(t->log.begin(), t->log.end(), s)); }
};

TEST_F(TimeTest, StartingRunsToFirstWaitAtOnce) {
    t->startRoutine(t->ScaledWait(0.5f));
    EXPECT_EQ(t->log, (std::vector<std::string>{"scaled-begin"}));
    // The two runs stop at 0.45 and 0.52 seconds, on either side of the 0.5 second wait, so
    // neither check depends on the frame that lands exactly on the limit.
    runFor(0.45);
    EXPECT_EQ(countOf("scaled-end"), 0);
    runFor(0.07);
    EXPECT_EQ(countOf("scaled-end"), 1);
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledWaitsAndPhysicsButNotRealWaits) {
    t->startRoutine(t->ScaledWait(0.2f));
    t->startRoutine(t->RealWait(0.2f));
    engine->time().setTimeScale(0);
    double clock = engine->time().time();
    runFor(1.0);
    EXPECT_EQ(countOf("scaled-end"), 0);
    EXPECT_EQ(countOf("real-end"), 1);
    EXPECT_EQ(engine->time().time(), clock);  // the game clock stands still
    EXPECT_EQ(engine->time().deltaTime(), 0.0f);
    EXPECT_GT(countOf("frame"), 50);         // frame work still runs
    engine->time().setTimeScale(1);
    // None of the 0.2 second wait was used up while the scale was zero, so the full wait still has
    // to pass, and 0.25 seconds covers it.
    runFor(0.25);
    EXPECT_EQ(countOf("scaled-end"), 1);
}

TEST_F(TimeTest, EndOfFrameRunsAfterFrameWorkAndNextFrameWaitsOneFrame) {
    // The routine reaches its first wait inside this call without logging anything, so all four
    // entries come from the two steps that follow.
    t->startRoutine(t->EndOfFrameThenNext());
    step();
    // This frame's work first, then the end-of-frame resume; "next" waits for the next frame.
    EXPECT_EQ(t->log, (std::vector<std::string>{"frame", "eof"}));
    step();
    EXPECT_EQ(t->log, (std::vector<std::string>{"frame", "eof", "frame", "next"}));
}

TEST_F(TimeTest, RoutinesEndOnDeactivationWhileDelayedCallsStillRun) {
    t->startRoutine(t->Forever());
    // The call is due at 0.5 seconds. The object goes inactive at 0.25 and the next run ends at
    // 0.75, so the call falls due while the object is inactive.
    t->invoke("Ping", 0.5f);
    runFor(0.25);
    int ticks = countOf("tick");
    EXPECT_GE(ticks, 1);
    t->node().setActive(false);
    runFor(0.5);
    EXPECT_EQ(countOf("tick"), ticks);  // the routine ended
    EXPECT_EQ(t->pings, 1);             // the delayed call ran on the inactive object
    t->node().setActive(true);
    runFor(0.5);
    EXPECT_EQ(countOf("tick"), ticks);  // reactivation does not revive it
    // Starting a routine on an inactive object is refused with an error line.
    t->node().setActive(false);
    LogCapture logs;
    EXPECT_FALSE(t->startRoutine(t->Forever()));
    EXPECT_TRUE(logs.contains("not started", LogLevel::Error));
}

TEST_F(TimeTest, DelayedCallsCancelByNameAndRepeat) {
    t->invoke("Ping", 0.3f);
    EXPECT_TRUE(t->isInvoking("Ping"));
    t->cancelInvoke("Ping");
    EXPECT_FALSE(t->isInvoking("Ping"));
    runFor(0.5);
    EXPECT_EQ(t->pings, 0);
    // The first delay and the interval are both 0.1, so calls fall at 0.1, 0.2, 0.3, 0.4 and 0.5
    // seconds. Stopping at 0.55 leaves the sixth, due at 0.6, outside the run.
    t->invokeRepeating("Ping", 0.1f, 0.1f);
    runFor(0.55);
    EXPECT_EQ(t->pings, 5);
    t->cancelInvoke();
    runFor(0.5);
    EXPECT_EQ(t->pings, 5);
    LogCapture logs;
    // No frame runs between this call and the check, so the unknown name has to be reported when
    // the call is requested, not when it falls due.
    t->invoke("NoSuchOp", 0.1f);
    EXPECT_TRUE(logs.contains("has no operation 'NoSuchOp'", LogLevel::Error));
}

TEST_F(TimeTest, StopOneOrAllAndWaitUntil) {
    RoutineId a = t->startRoutine(t->Forever());
    RoutineId b = t->startRoutine(t->UntilFlag());
    EXPECT_TRUE(t->isRunning(a));
    // Stopped before its first 0.1 second wait is over, so the routine must leave no tick at all,
    // while the other routine keeps waiting.
    t->stopRoutine(a);
    runFor(0.3);
    EXPECT_EQ(countOf("tick"), 0);
    EXPECT_TRUE(t->isRunning(b));
    t->flag = true;
    step();
    EXPECT_EQ(countOf("flag"), 1);
    t->startRoutine(t->Forever());
    t->startRoutine(t->Forever());
    t->stopAllRoutines();
    runFor(0.3);
    EXPECT_EQ(countOf("tick"), 0);
}

TEST_F(TimeTest, PhysicsStepsAreFixedAndFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    auto* c = engine->createNode("C")->add<Counter>();
    // The counter is read only after this frame, so the start of the component does not fall
    // inside the measured second.
    step();  // starts it
    int before = c->steps;
    runFor(1.0);
    // Fifty steps a second means 0.02 seconds of scaled time per step. The tolerance of one allows
    // for a window that does not begin on a step boundary. At scale zero no step may happen, so
    // that check is exact.
    EXPECT_NEAR(c->steps - before, 50, 1);
    engine->time().setTimeScale(0.5f);
    before = c->steps;
    runFor(1.0);
    EXPECT_NEAR(c->steps - before, 25, 1);
    engine->time().setTimeScale(0);
    before = c->steps;
    runFor(1.0);
    EXPECT_EQ(c->steps, before);
}

}  // namespace

namespace {
// The engine walks only components whose class overrides a per-step hook: a class that gets
// its hook from a base in between must still be walked.
struct FrameCounterBase : Component {
    int frames = 0;
    void onFrame() override { ++frames; }
};
struct InheritsItsFrameHook : FrameCounterBase {};
struct NoHooks : Component {};

TEST_F(TimeTest, HooksInheritedFromABaseStillRun) {
    auto* inherited = engine->createNode("I")->add<InheritsItsFrameHook>();
    auto* plain = engine->createNode("P")->add<NoHooks>();
    // A class without hooks reports zero here and yet must still be started, which the last check
    // confirms.
    EXPECT_EQ(TypeInfo::of<NoHooks>().hooks(), 0);
    step(3);
    EXPECT_EQ(inherited->frames, 3);  // started in the first frame, before its frame work
    EXPECT_TRUE(plain->started());
}
}  // namespace
