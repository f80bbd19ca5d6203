// Input recording and replay: the file, bad files, and a recorded run played back giving the
// same positions frame by frame.
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Walks by the axis, hops on Jump, turns on A; the first time past x = 1 it is knocked back:
// the axis is zeroed and Jump released, as a respawn does.
struct ReplayWalker : Component {
    // Stands in for a scene that gives no speed, as kScene does: a full axis then moves the walker
    // 3 units per unit of frame time.
    float speed = 3;
    bool knocked = false;
    void onFrame() override {
        Input& in = *Engine::current().service<Input>();
        float dt = engine().time().deltaTime();
        Vec3 p = node().position();
        p.x += in.getAxisRaw("Horizontal") * speed * dt;
        // The press edge adds a whole unit and each held frame a hundredth, so a press held for 10
        // frames raises y by 1.1. A replay that shifts, shortens or splits a press ends at another
        // height.
        if (in.getButtonDown("Jump")) p.y += 1;
        if (in.getButton("Jump")) p.y += 0.01f;
        if (in.getKeyDown(Key::A)) p.z += 1;
        if (!knocked && p.x > 1) {
            knocked = true;
            p.x = 0;
            // These calls come after this frame's reads, so they can only change what later reads
            // see. The component makes them again during playback, so the replay has to stay in
            // step with the knock as well as with the recorded input.
            in.setAxisZero("Horizontal");
            in.releaseButton("Jump");
        }
        node().setPosition(p);
    }
};
// The name must match the "type" in kScene, which is how the scene loader finds the component.
const Registrar<ReplayWalker> kWalker("TestReplayWalker", [](TypeBuilder<ReplayWalker>& t) { t.field("speed", &ReplayWalker::speed); });

// A file beside the test's data folder, which every new test engine empties.
std::filesystem::path scratchFile(const std::string& name) {
    // The suffix is added to the whole path, so a data folder "tmp/data" gives its sibling
    // "tmp/data-files", out of reach of the emptying.
    std::filesystem::path dir = test::freshDataDir().string() + "-files";
    std::filesystem::create_directories(dir);
    return dir / name;
}

constexpr const char* kScene = R"({"objects":[{"name":"Hero","components":[{"type":"TestReplayWalker"}]}]})";

// One call records and a second one replays, both from the same scene, so the input is the only
// thing the two runs get from outside. The helper returns a value, so it can use EXPECT but not
// ASSERT, which returns void.
std::unique_ptr<Engine> makeEngine(const std::string& record, const std::string& replay) {
    auto cfg = test::headlessConfig();
    cfg.recordPath = record;
    cfg.replayPath = replay;
    auto e = std::make_unique<Engine>(cfg);
    EXPECT_TRUE(e->loadSceneFromJson(kScene, "Test"));
    return e;
}

// The game's own controls file: replays name its buttons.
const InputMap& controls() {
    // Loaded once, on the first call, and shared by the tests after it. A failed load is reported
    // and leaves an empty map.
    static const InputMap map = [] {
        std::string error;
        auto m = InputMap::load(test::contentDir(), error);
        EXPECT_TRUE(m) << error;
        return m.value_or(InputMap{});
    }();
    return map;
}

TEST(Replay, FileKeepsEveryFrameInFewLines) {
    InputReplay r;
    InputFrame idle, run, jump;
    run.horizontal = 1;
    jump.horizontal = -0.35f;
    jump.setHeld(*controls().buttonIndex("Jump"), true);
    jump.setHeld(*controls().buttonIndex("Pause"), true);
    jump.keys.set(size_t(Key::A));
    jump.keys.set(size_t(Key::Num7));
    for (int i = 0; i < 100; ++i) r.append(idle);
    for (int i = 0; i < 300; ++i) r.append(run);
    r.append(jump);
    r.append(idle);
    // Equal neighbouring frames share a run: 100 idle, 300 running, 1 jump and 1 idle make 4 runs
    // for 402 frames. The last idle frame does not join the first run, because the order must be
    // kept.
    EXPECT_EQ(r.runCount(), 4);
    std::string err;
    auto back = InputReplay::parse(r.text(controls()), "mem", controls(), err);
    ASSERT_TRUE(back) << err;
    ASSERT_EQ(back->frameCount(), 402);
    for (int64_t i = 0; i < 402; ++i) ASSERT_EQ(back->frame(i), r.frame(i)) << "frame " << i;
    EXPECT_TRUE(back->frame(400).held(*controls().buttonIndex("Jump")));
    // Frame 400 is the jump, after 100 + 300 others. Exact equality is meant: the written text
    // must read back to the very same float.
    EXPECT_EQ(back->frame(400).horizontal, -0.35f);
    // The fields are first frame, frame count, horizontal, buttons and keys, with names joined by
    // commas.
    EXPECT_NE(r.text(controls()).find("400 1 -0.35 Jump,Pause A,7\n"), std::string::npos) << r.text(controls());
}

TEST(Replay, APointerPressReadsBackAndTapsWhereItWasRecorded) {
    std::string error;
    // Runs cover frames 0-1, 2-4 and 5. The pointer field may be left out or be "-", and both read
    // as no press.
    auto r = InputReplay::parse("leafrunner-replay 1\n0 2 0 - -\n2 3 0 - - 0.25,0.75\n5 1 0 - - -\n", "t", controls(), error);
    ASSERT_TRUE(r) << error;
    EXPECT_FALSE(r->frame(1).pointerDown);
    EXPECT_TRUE(r->frame(3).pointerDown);
    EXPECT_FLOAT_EQ(r->frame(3).pointerX, 0.25f);
    EXPECT_FLOAT_EQ(r->frame(3).pointerY, 0.75f);
    EXPECT_FALSE(r->frame(5).pointerDown);
    // Writing, reading and writing again must give the same text, so the pointer field survives
    // the trip.
    auto again = InputReplay::parse(r->text(controls()), "t2", controls(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->text(controls()), r->text(controls()));
}

TEST(Replay, BadFilesGiveOneErrorLineAndNoReplay) {
    log::setEcho(false);
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "empty file"},
        {"some-other-format 2\n0 1 0 - -\n", "line 1: expected the header"},
        {"leafrunner-replay 1\n", "holds no frames"},
        {"leafrunner-replay 1\n0 10 0 - -\n12 1 0 - -\n", "line 3: first frame 12 should be 10"},
        {"leafrunner-replay 1\n0 0 0 - -\n", "count '0'"},
        {"leafrunner-replay 1\n0 5 2 - -\n", "horizontal '2'"},
        {"leafrunner-replay 1\n0 5 nan - -\n", "horizontal 'nan'"},
        {"leafrunner-replay 1\n0 5 0 Jump,Fly -\n", "unknown button 'Fly'"},
        {"leafrunner-replay 1\n# c\n0 5 0 - Q,Meta\n", "line 3: unknown key 'Meta'"},
        {"leafrunner-replay 1\n0 5 0 -\n", "expected 5 or 6 fields"},
        {"leafrunner-replay 1\n0 5 0 - - 0.5\n", "pointer '0.5'"},
        {"leafrunner-replay 1\n0 5 0 - - 1.5,0.2\n", "pointer '1.5,0.2'"},
        {"leafrunner-replay 1\n0 5 0 - - 0.5,0.2 extra\n", "expected 5 or 6 fields"},
        {"leafrunner-replay 1\n0 99999999999999999999 0 - -\n", "count"},
        {"leafrunner-replay 1\n\x01\xff\xfe garbage\n", "expected 5 or 6 fields"},
    };
    auto file = scratchFile("bad.replay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the engine opens the file. Truncating clears the previous case.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        // Must exist before the engine, which reads the replay while it is constructed.
        LogCapture log;
        auto cfg = test::headlessConfig();
        cfg.replayPath = file.string();
        Engine engine(cfg);
        ASSERT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(c.message, LogLevel::Error)) << log.lines()[0].text;
        EXPECT_TRUE(log.contains(file.string(), LogLevel::Error));
        Input* in = engine.service<Input>();
        EXPECT_TRUE(in->replayFailed());
        EXPECT_FALSE(in->replaying());
        EXPECT_TRUE(engine.quitRequested());  // a headless replay run has nothing left to do
    }
    LogCapture log;
    auto cfg = test::headlessConfig();
    cfg.replayPath = (file.parent_path() / "missing.replay").string();
    Engine engine(cfg);
    EXPECT_TRUE(log.contains("missing.replay: no such file", LogLevel::Error));
}

TEST(Replay, RecordedRunPlaysBackToTheSamePositions) {
    log::setEcho(false);
    auto file = scratchFile("walk.replay").string();
    // Removes what an earlier run left, so the header checked below can only come from this
    // recording.
    std::filesystem::remove(file);
    std::vector<Vec3> recorded, replayed;
    int frames = 0;
    {
        // This engine lives only in this block, so it is destroyed before the file is read back
        // and the second engine starts.
        auto e = makeEngine(file, "");
        Input& in = *e->service<Input>();
        Node* hero = e->find("Hero");
        for (int f = 0; f < 150; ++f) {
            // Right for 40 frames, still for 30, left for 30, then right for the last 50.
            in.setVirtualAxisSource("touch", f < 40 ? 1.0f : f < 70 ? 0.0f : f < 100 ? -1.0f : 1.0f);
            // One press of 10 frames and one of a single frame, so both a long hold and the
            // shortest tap are recorded.
            in.setVirtualButton("touch", "Jump", (f >= 15 && f < 25) || f == 80);
            in.feedKey(Key::A, f == 90 || f == 91);
            e->frame(e->config().frameTime);
            recorded.push_back(hero->position());
        }
        frames = int(in.framesTaken());
        // Without the knock the run would not cover input changed by the game itself.
        ASSERT_TRUE(hero->get<ReplayWalker>()->knocked);
    }
    std::ifstream check(file);
    std::string header;
    std::getline(check, header);
    EXPECT_EQ(header, "leafrunner-replay 1");

    LogCapture log;
    auto e = makeEngine("", file);
    Input& in = *e->service<Input>();
    ASSERT_TRUE(in.replaying());
    EXPECT_EQ(in.replayLength(), frames);
    Node* hero = e->find("Hero");
    in.setVirtualAxisSource("touch", -1);  // live input is ignored during a replay
    in.feedKey(Key::Space, true);
    // The 10 spare frames stop a replay that never asks to quit from looping forever, yet let one
    // that runs too long show up in the size check.
    while (!e->quitRequested() && replayed.size() < recorded.size() + 10) {
        e->frame(e->config().frameTime);
        replayed.push_back(hero->position());
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_TRUE(Vec3::same(recorded[i], replayed[i]))
            << "frame " << i << ": " << recorded[i].x << "," << recorded[i].y << " vs " << replayed[i].x << "," << replayed[i].y;
    }
    EXPECT_TRUE(log.contains("replay ended at frame 150 in scene Test", LogLevel::Info));
    EXPECT_FALSE(in.replaying());
}

}  // namespace
