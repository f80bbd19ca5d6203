// Records the replays of the first level: a clean run, a run that dies once after the
// checkpoint, and a run to the secret blue-star exit.
// Usage: level1_autopilot clean|death|blue OUTPUT.replay [--content-dir DIR]
#include <cmath>
#include <memory>
#include <cstdio>
#include <string>

#include "Autopilot.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Numbers.h"

using namespace autopilot;

namespace {

bool near(float a, float b, float d) { return std::fabs(a - b) <= d; }

std::vector<Step> firstHalf() {
    return {
        runTo(8),
        jumpAt(18.3f),                 // step up
        jumpAt(24.6f),                 // second step
        jumpAt(29.2f),                 // first pit
        jumpAt(34.6f, 39.6f),          // onto the first plank
        jumpAt(40.3f, 44.9f),          // to the top plank: health
        runTo(62.0f),                  // grass and the bush
        kickAt(62.9f),                 // the bramble
        runTo(69.5f),                  // health: the shield comes up
        runTo(110.2f),                 // spikes (shielded), time freeze, checkpoint, the pit's edge
    };
}

const char* const kLift = "Lift/Platform staticcam";

// From the pit's edge across on the shuttle, by the story paper, and onto the lift.
std::vector<Step> toTheLift() {
    const std::string shuttle = "Shuttle/Platform staticcam";
    const std::string lift = kLift;
    return {
        // The shuttle rests at the ledge: wait for it there, step on, ride to the far end.
        standUntil("shuttle resting at the ledge", [=](const View& v) { return v.at(shuttle).x <= 112.55f; }),
        {"step on the shuttle", [](const View&) { return Controls{1, false, false}; },
         [=](const View& v) { return v.hero.x >= v.at(shuttle).x - 0.3f; }},
        standUntil("ride the shuttle", [=](const View& v) { return v.at(shuttle).x >= 116.45f; }),
        runTo(130.6f),                 // the story paper at the foot of the ledge
        {"back to the lift", [](const View&) { return Controls{-1, false, false}; },
         [](const View& v) { return v.hero.x <= 128.7f; }},
        // The lift clears the hero's head at its lowest: wait beside that point and jump as it
        // comes along, so as to land on it rather than bump its underside.
        standUntil("wait for the lift", [=](const View& v) {
            eng::Vec3 p = v.at(lift);
            return p.y < 3.3f && p.x < 126.9f && p.x > 125.8f;
        }),
        {"hop on the lift", [](const View& v) { return Controls{0, v.grounded, false}; },
         [=](const View& v) { return v.grounded && v.hero.y > 2.5f; }, 5},
    };
}

std::vector<Step> secondHalf() {
    const std::string lift = kLift;
    std::vector<Step> s = toTheLift();
    for (Step& step : std::vector<Step>{
        standUntil("ride the lift", [=](const View& v) {
            eng::Vec3 p = v.at(lift);
            return p.x > 128.6f && p.y > 5.6f;
        }),
        jumpAt(0, 1e9f),               // off the lift onto the ledge
        runTo(140.3f),
        jumpAt(140.3f, 144.0f),        // first dropping platform
        jumpAt(144.0f, 149.0f),
        jumpAt(149.0f, 154.0f),
        jumpAt(154.0f, 159.5f),        // onto the far ground
        jumpAt(161.8f),                // the short pit
        {"run to the finish", [](const View&) { return Controls{1, false, false}; },
         [](const View& v) { return Timer::stop && v.clock > 5; }},
    })
        s.push_back(step);
    return s;
}

// The secret: ride the lift over its top and jump off to the left onto the ledge above it.
std::vector<Step> toTheBlueStar() {
    const std::string lift = kLift;
    std::vector<Step> s = toTheLift();
    auto jumped = std::make_shared<bool>(false);
    for (Step& step : std::vector<Step>{
        standUntil("ride the lift to its top", [=](const View& v) {
            eng::Vec3 p = v.at(lift);
            return p.y > 7.2f && p.x < 127.2f;
        }),
        {"jump left onto the ledge", [=](const View& v) {
             Controls c{-1, false, false};
             if (!*jumped && v.grounded) c.jump = *jumped = true;
             return c;
         },
         // The star may be reached in the air: the level stops there.
         [=](const View& v) { return Timer::stop || (*jumped && v.grounded && v.hero.y > 8.5f); }, 5},
        {"run to the blue star", [](const View&) { return Controls{-1, false, false}; },
         [](const View& v) { return Timer::stop && v.clock > 5; }},
    })
        s.push_back(step);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: level1_autopilot clean|death|blue OUTPUT.replay [--content-dir DIR]\n");
        return 2;
    }
    std::string mode = argv[1];
    eng::useInvariantLocale();
    eng::EngineConfig cfg;
    cfg.contentDir = argc >= 5 ? argv[4] : LR_SOURCE_DIR "/content";
    cfg.dataDir = "/tmp/leafrunner-autopilot";
    std::filesystem::remove_all(cfg.dataDir);
    cfg.headless = true;
    cfg.mute = true;
    cfg.recordPath = argv[2];
    eng::Engine engine(cfg);
    if (!engine.loadSceneNow("Level1")) return 1;

    std::vector<Step> steps = firstHalf();
    if (mode == "death") {
        // Past the checkpoint, walk into the pit; then play on from the checkpoint.
        steps.push_back(runTo(113.0f));
        steps.push_back(standUntil("back at the checkpoint", [](const View& v) {
            return v.clock > 1 && near(v.hero.x, 96.0f, 1.0f) && v.grounded;
        }));
        steps.push_back(runTo(110.2f));
    }
    for (auto& s : mode == "blue" ? toTheBlueStar() : secondHalf()) steps.push_back(s);
    Result r = play(engine, steps, 60 * 240);
    // Hold still a few seconds after the finish so that the replay covers the results.
    if (r.finished) {
        for (int i = 0; i < 300; ++i) engine.frame(cfg.frameTime);
        r.frames += 300;
    }
    std::printf("%s after %d frames (%.2f s)%s%s\n", r.finished ? "finished" : "stopped", r.frames, r.frames / 60.0,
                r.failedStep.empty() ? "" : ": gave up at ", r.failedStep.c_str());
    if (r.finished) std::printf("final time %.2f s (fruit taken off)\n", double(Timer::t));
    return r.finished ? 0 : 1;
}
