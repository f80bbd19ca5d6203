/*
 * Drives the hero through a list of steps by feeding virtual input to the engine, one frame at a
 * time. Before each frame play() takes a snapshot of the hero, asks the current step whether it is
 * done, and otherwise sends the controls that step wants. The step builders return closures over
 * the snapshot, and some keep state that act and done share. recordLevelRun() wraps this in a
 * command line that picks a script, sets the engine to record and turns the result into an exit
 * status.
 */
#include "Autopilot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/physics/Body.h"
#include "platform/input/Input.h"

namespace autopilot {

// For a missing object, a test like hero.x >= at(path).x is true at once, so a misspelt path can
// end a step early.
eng::Vec3 View::at(const std::string& path) const {
    eng::Node* n = engine.find(path, true);
    return n ? n->position() : eng::Vec3{-1e9f, -1e9f, 0};
}

namespace {
// Without a hero the position, velocity and health stay zero, but the clock is still filled in, so
// step timeouts keep working.
View look(eng::Engine& engine) {
    View v{engine, {}, {}, false, 0, engine.time().time()};
    PlayerController* hero = PlayerController::instance;
    if (!hero) return v;
    v.hero = hero->node().position();
    if (auto* body = hero->node().get<eng::Body>()) v.velocity = body->velocity();
    v.grounded = hero->isGrounded();
    if (LevelManager* lm = hero->levelManager()) v.health = lm->healthCount;
    return v;
}
}  // namespace

Result play(eng::Engine& engine, const std::vector<Step>& steps, int maxFrames) {
    Result result;
    eng::Input* input = engine.service<eng::Input>();
    size_t index = 0;
    double stepStart = engine.time().time();
    bool jumpHeld = false, kickHeld = false;
    for (int frame = 0; frame < maxFrames && !engine.quitRequested(); ++frame) {
        View v = look(engine);
        // Several steps can end on the same snapshot, and a step's done runs before its first act,
        // so a step whose goal is already met sends no input.
        while (index < steps.size() && steps[index].done(v)) {
            std::printf("  %6.2f s  x %7.2f  y %5.2f  health %d  done: %s\n", v.clock, v.hero.x, v.hero.y, v.health,
                        steps[index].name.c_str());
            ++index;
            stepStart = v.clock;
        }
        if (index >= steps.size()) {
            result.finished = true;
            result.frames = frame;
            return result;
        }
        // Measured on the game clock from the step's start: begun at 12 s with a timeout of 30, it
        // gives up once the clock is past 42 s.
        if (v.clock - stepStart > steps[index].timeout) {
            std::printf("  %6.2f s  x %7.2f  y %5.2f  health %d  gave up: %s\n", v.clock, v.hero.x, v.hero.y, v.health,
                        steps[index].name.c_str());
            result.failedStep = steps[index].name;
            result.frames = frame;
            return result;
        }
        Controls c = steps[index].act(v);
        // A press is one frame long: release before pressing again.
        bool jump = c.jump && !jumpHeld;
        bool kick = c.kick && !kickHeld;
        // Keeps what was sent, not what was wanted, so a step asking for a jump on every frame
        // gets on, off, on, off.
        jumpHeld = jump;
        kickHeld = kick;
        input->setVirtualAxisSource("autopilot", c.horizontal);
        input->setVirtualButton("autopilot", "Jump", jump);
        input->setVirtualButton("autopilot", "Kick", kick);
        engine.frame(engine.config().frameTime);
    }
    result.frames = maxFrames;
    // Reached when the frames run out or the engine quits; the step under way is named. The check
    // covers an empty list when the loop never ran.
    result.failedStep = index < steps.size() ? steps[index].name : "";
    return result;
}

Step runTo(float x) {
    return {"run to " + std::to_string(x), [](const View&) { return Controls{1, false, false}; },
            [x](const View& v) { return v.hero.x >= x; }};
}

// The state sits behind a shared pointer because act and done are separate closures, and copies of
// the step share it too. Build a new step for each run, since a used one counts as already jumped.
Step jumpAt(float x, float stopAt) {
    struct State {
        bool jumped = false, airborne = false;
        double at = 0;
    };
    auto s = std::make_shared<State>();
    return {"jump at " + std::to_string(x),
            [x, stopAt, s](const View& v) {
                Controls c{v.hero.x >= stopAt ? 0.0f : 1.0f, false, false};
                // If the hero is in the air when it passes x, the jump waits for the landing,
                // which may be well beyond x.
                if (!s->jumped && v.hero.x >= x && v.grounded) {
                    c.jump = true;
                    s->jumped = true;
                    s->at = v.clock;
                }
                return c;
            },
            [s](const View& v) {
                // The hero can still count as grounded just after the press, so landing is
                // accepted only once it has been seen off the ground.
                if (s->jumped && !v.grounded) s->airborne = true;
                // Landed: down again, falling or still, a moment after the take-off.
                return s->airborne && v.grounded && v.velocity.y <= 0.05f && v.clock - s->at > 0.2;
            }};
}

Step standUntil(std::string name, std::function<bool(const View&)> cond, double timeout) {
    return {std::move(name), [](const View&) { return Controls{0, false, false}; }, std::move(cond), timeout};
}

// Presses kick on the first frame at or past x, then waits until 31 such frames are counted, about
// half a second at 60 a second. If the hero is pushed back it runs up again without a second kick.
Step kickAt(float x) {
    auto kicked = std::make_shared<int>(0);
    return {"kick at " + std::to_string(x),
            [x, kicked](const View& v) {
                Controls c{v.hero.x < x ? 1.0f : 0.0f, false, false};
                if (v.hero.x >= x) {
                    c.kick = *kicked == 0;
                    ++*kicked;
                }
                return c;
            },
            [kicked](const View&) { return *kicked > 30; }};
}

int recordLevelRun(const char* program, int argc, char** argv, const std::map<int, LevelScript>& scripts,
                   const ExtraRuns& extra) {
    if (argc < 4 || (argc > 4 && (argc != 6 || std::strcmp(argv[4], "--content-dir") != 0))) {
        std::fprintf(stderr, "usage: %s LEVEL clean|blue|MODE OUTPUT.replay [--content-dir DIR]\n", program);
        return 2;
    }
    const int level = std::atoi(argv[1]);
    const std::string mode = argv[2];
    auto script = scripts.find(level);
    auto other = extra.find({level, mode});
    // An entry in extra wins over the standard script for the same level and mode, so it can
    // replace even a clean run.
    const bool known = other != extra.end() || (script != scripts.end() && (mode == "clean" || mode == "blue"));
    if (!known) {
        std::fprintf(stderr, "%s: no script for level '%s' in mode '%s'\n", program, argv[1], argv[2]);
        return 2;
    }
    eng::useInvariantLocale();
    eng::EngineConfig cfg;
    cfg.contentDir = argc == 6 ? argv[5] : LR_SOURCE_DIR "/content";
    cfg.dataDir = std::filesystem::temp_directory_path() / (std::string("leafrunner-") + program);
    // Emptied before the engine starts, so no save from an earlier recording affects this one. The
    // folder is named after the program, so two runs of the same program must not overlap.
    std::filesystem::remove_all(cfg.dataDir);
    cfg.headless = true;
    cfg.mute = true;
    cfg.recordPath = argv[3];
    eng::Engine engine(cfg);
    if (!engine.loadSceneNow("Level" + std::to_string(level))) return 1;

    // The limit is 14400 frames, four minutes of play at 60 a second, for the script as a whole.
    Result r = play(engine, other != extra.end() ? other->second() : script->second(mode == "blue"), 60 * 240);
    if (r.finished) {
        for (int i = 0; i < 300; ++i) engine.frame(cfg.frameTime);
        r.frames += 300;
    }
    std::printf("%s after %d frames (%.2f s)%s%s; final time %s (%.2f s), coins %d\n", r.finished ? "finished" : "stopped",
                r.frames, r.frames / 60.0, r.failedStep.empty() ? "" : ": gave up at ", r.failedStep.c_str(),
                Timer::CurrentTime.c_str(), Timer::t, LevelManager::coinCount);
    // 0 means the script finished, 1 that it stopped short or the level did not load, and 2 a bad
    // command line.
    return r.finished ? 0 : 1;
}

}  // namespace autopilot
