// Records the replays of the jungle levels after the first: for each, a clean run that finishes
// and a run that takes the secret blue-star exit (picking up the story paper on the way).
//
//   jungle_autopilot N clean|blue OUTPUT.replay [--content-dir DIR]
//
// It prints the clean run's final time (fruit taken off), from which the level's reward time is set.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Autopilot.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Numbers.h"

using namespace autopilot;

namespace {

constexpr float kKickReach = 1.15f;  // start the kick when the walker is this far ahead (units)

// Runs at a walker and kicks it when it is within reach; done once it is gone, or once the hero
// is past `pastX` (the far end of its patrol) all the same.
Step kickWalker(const std::string& name, float pastX) {
    const std::string body = name + "/Beetle";
    auto kicks = std::make_shared<int>(0);
    auto held = std::make_shared<int>(0);
    return {"kick " + name,
            [=](const View& v) {
                Controls c{1, false, false};
                eng::Vec3 w = v.at(body);
                bool alive = w.x > -1e8f && v.engine.find(body, false) != nullptr;
                float ahead = w.x - v.hero.x;
                if (alive && ahead < kKickReach + 0.4f && ahead > -0.2f) {
                    c.horizontal = ahead > kKickReach ? 1.0f : 0.0f;  // wait for it in reach
                    if (ahead <= kKickReach && *held == 0) {
                        c.kick = true;
                        ++*kicks;
                        *held = 12;  // frames before another press
                    }
                }
                if (*held > 0) --*held;
                return c;
            },
            [=](const View& v) { return v.engine.find(body, false) == nullptr || v.hero.x >= pastX; }};
}

Step waitShuttleAt(const std::string& path, float x) {
    return standUntil("shuttle resting at " + std::to_string(x), [=](const View& v) { return std::fabs(v.at(path).x - x) < 0.05f; });
}

Step boardShuttle(const std::string& path) {
    return {"step on the shuttle", [](const View&) { return Controls{1, false, false}; },
            [=](const View& v) { return v.hero.x >= v.at(path).x - 0.3f; }};
}

Step rideShuttleTo(const std::string& path, float x) {
    return standUntil("ride the shuttle", [=](const View& v) { return std::fabs(v.at(path).x - x) < 0.05f; });
}

Step runToFinish() {
    return {"run to the finish", [](const View&) { return Controls{1, false, false}; },
            [](const View& v) { return Timer::stop && v.clock > 5; }};
}

// ---- Level 2 -----------------------------------------------------------------------------------

std::vector<Step> level2FirstHalf() {
    const std::string shuttle = "Shuttle/Platform staticcam";
    return {
        runTo(8),
        kickWalker("Walker 1", 25.0f),
        jumpAt(29.4f),                        // the first pit
        jumpAt(36.2f),                        // a step up of one
        kickWalker("Walker 2", 48.8f),        // past the grass
        jumpAt(48.8f, 55.4f),                 // up two to the checkpoint ledge
        waitShuttleAt(shuttle, 57.5f),
        boardShuttle(shuttle),
        rideShuttleTo(shuttle, 62.5f),
        kickWalker("Walker 3", 71.5f),
        jumpAt(68.6f, 73.5f),                 // onto the planks over the walkers: fruit
    };
}

std::vector<Step> level2Clean() {
    std::vector<Step> s = level2FirstHalf();
    for (Step& step : std::vector<Step>{
             jumpAt(75.4f),                   // off the planks, over the second walker
             runTo(84.5f),                    // the drop
             kickWalker("Walker 5", 97.2f),
             jumpAt(99.2f),                   // the pit, up one
             kickWalker("Walker 6", 116.2f),
             kickWalker("Walker 7", 124.2f),  // in the grass
             runToFinish(),
         })
        s.push_back(step);
    return s;
}

std::vector<Step> level2Blue() {
    std::vector<Step> s = level2FirstHalf();
    for (Step& step : std::vector<Step>{
             jumpAt(75.4f),
             jumpAt(83.2f, 86.6f),            // up to the first plank over the drop
             jumpAt(87.4f, 90.6f),            // the second, with the story paper
             jumpAt(91.4f),                   // onto the hidden ledge
             runToFinish(),                   // the blue star ends the level
         })
        s.push_back(step);
    return s;
}

// ---- Level 3 -----------------------------------------------------------------------------------

std::vector<Step> level3FirstHalf() {
    std::vector<Step> s = {
        runTo(8),                             // under the first flock
        jumpAt(17.3f),                        // a pit of three
        kickWalker("Walker 1", 29.2f),
        jumpAt(29.3f),                        // two steps up
        jumpAt(33.3f, 37.5f),
        jumpAt(37.7f, 40.1f),                 // the dropping platforms: keep moving
        jumpAt(40.3f, 43.6f),
        jumpAt(43.8f, 47.1f),
        jumpAt(47.3f, 50.0f),
        jumpAt(51.4f, 57.6f),                 // onto the planks over the walker: fruit
        jumpAt(58.2f),                        // down off the planks
        runTo(67.5f),
        standUntil("lift down", [](const View& v) { return v.at("Lift/Platform staticcam").y < 1.8f; }),
        {"step on the lift", [](const View&) { return Controls{1, false, false}; },
         [](const View& v) { return v.hero.x >= 70.3f; }},
        standUntil("ride the lift up", [](const View& v) { return v.at("Lift/Platform staticcam").y > 5.7f; }),
    };
    s.push_back(kickWalker("Walker 3", 89.7f));
    s.push_back(runTo(91.3f));
    return s;
}

std::vector<Step> level3Clean() {
    std::vector<Step> s = level3FirstHalf();
    for (Step& step : std::vector<Step>{
             runTo(93.0f),                    // the drop into the grass
             kickWalker("Walker 4", 108.2f),
             jumpAt(111.3f),                  // the last pit
             kickWalker("Walker 5", 133.2f),  // under the last flock
             runToFinish(),
         })
        s.push_back(step);
    return s;
}

std::vector<Step> level3Blue() {
    std::vector<Step> s = level3FirstHalf();
    for (Step& step : std::vector<Step>{
             jumpAt(91.4f, 95.5f),            // on from the ledge's end: the first plank
             jumpAt(96.4f, 98.6f),            // up through the second to the side plank: the story paper
             jumpAt(99.4f, 105.0f),           // over to the hidden ledge
             runToFinish(),                   // the blue star
         })
        s.push_back(step);
    return s;
}

// ---- Level 4 -----------------------------------------------------------------------------------

constexpr float kRhinoJumpDistance = 2.4f;  // jump when the rhino's centre is this far ahead (units)

// Runs on and jumps a rhino as it comes within reach; done once the hero stands past `pastX`.
Step jumpRhino(const std::string& name, float pastX) {
    const std::string body = name + "/Rhino";
    return {"jump " + name,
            [=](const View& v) {
                Controls c{1, false, false};
                eng::Vec3 r = v.at(body);
                float ahead = r.x - v.hero.x;
                if (v.grounded && ahead > 0 && ahead < kRhinoJumpDistance) c.jump = true;
                return c;
            },
            [=](const View& v) { return v.hero.x >= pastX && v.grounded; }};
}

std::vector<Step> level4FirstHalf() {
    return {
        runTo(8),
        jumpAt(16.6f),                        // up beside the pen
        jumpAt(22.6f, 35.6f),                 // onto the planks over the penned rhino
        kickWalker("Walker 1", 46.2f),
        jumpRhino("Rhino 2", 61.5f),          // the rhino on the flat
        runTo(63.8f),                         // checkpoint, health
    };
}

std::vector<Step> level4Clean() {
    std::vector<Step> s = level4FirstHalf();
    for (Step& step : std::vector<Step>{
             jumpAt(65.4f, 68.5f),            // onto the plank: health, the shield comes up
             jumpAt(68.8f, 72.0f),            // up onto the ledge; the shield beats its rhino
             runTo(84.5f),
             kickWalker("Walker 2", 94.2f),
             runTo(99.8f),                    // under the bats, to the pit's edge
             waitShuttleAt("Shuttle/Platform staticcam", 101.5f),
             boardShuttle("Shuttle/Platform staticcam"),
             rideShuttleTo("Shuttle/Platform staticcam", 106.5f),
             jumpAt(111.6f, 117.0f),          // onto the planks over the last rhino
             jumpAt(122.4f),                  // and off beyond it
             runToFinish(),
         })
        s.push_back(step);
    return s;
}

std::vector<Step> level4Blue() {
    std::vector<Step> s = level4FirstHalf();
    for (Step& step : std::vector<Step>{
             kickAt(69.4f),                   // the bramble under the ledge
             runToFinish(),                   // the paper in the tunnel, the blue star at its end
         })
        s.push_back(step);
    return s;
}

// ---- Level 5 -----------------------------------------------------------------------------------

std::vector<Step> level5FirstHalf() {
    const std::string shuttle = "Shuttle/Platform staticcam";
    return {
        kickWalker("Walker 1", 15.2f),        // a walker at once
        jumpAt(15.4f),                        // a pit of three
        jumpAt(24.6f),                        // under the bats, up a step
        jumpAt(31.7f, 34.1f),                 // the dropping platforms
        jumpAt(34.3f, 37.6f),
        jumpAt(37.8f, 41.1f),
        jumpAt(41.3f, 44.0f),
        jumpAt(44.2f, 48.5f),                 // onto the planks over the rhino
        kickWalker("Walker 2", 55.2f),        // the walker on the planks
        runTo(57.4f),                         // off their end, to the checkpoint
        waitShuttleAt(shuttle, 59.5f),
        boardShuttle(shuttle),
        rideShuttleTo(shuttle, 64.5f),
        kickWalker("Walker 3", 77.2f),        // in the grass
        runTo(83.2f),                         // under the bats, to the lift
        standUntil("lift down", [](const View& v) { return v.at("Lift/Platform staticcam").y < 1.8f; }),
        {"step on the lift", [](const View&) { return Controls{1, false, false}; },
         [](const View& v) { return v.hero.x >= 85.3f; }},
        standUntil("ride the lift up", [](const View& v) { return v.at("Lift/Platform staticcam").y > 6.7f; }),
        jumpRhino("Rhino 2", 101.6f),         // health, then the rhino on the narrow ledge
        runTo(103.0f),                        // the second checkpoint
    };
}

std::vector<Step> level5Clean() {
    std::vector<Step> s = level5FirstHalf();
    for (Step& step : std::vector<Step>{
             runTo(104.5f),                   // the drop
             kickWalker("Walker 4", 113.2f),
             jumpAt(111.8f, 120.0f),          // onto the planks over the rhino
             runTo(123.5f),
             jumpAt(123.5f),                  // from their end over the pit
             kickWalker("Walker 5", 141.2f),  // under the last bats
             jumpAt(143.2f),                  // the spikes
             runToFinish(),
         })
        s.push_back(step);
    return s;
}

std::vector<Step> level5Blue() {
    std::vector<Step> s = level5FirstHalf();
    for (Step& step : std::vector<Step>{
             jumpAt(103.6f, 107.5f),          // on from the ledge's end
             jumpAt(108.4f, 112.5f),          // the story paper
             jumpAt(113.5f, 117.5f),          // the hidden ledge
             runToFinish(),                   // the blue star
         })
        s.push_back(step);
    return s;
}

using Script = std::vector<Step> (*)();
const std::map<int, std::pair<Script, Script>> kLevels = {
    {2, {level2Clean, level2Blue}},
    {3, {level3Clean, level3Blue}},
    {4, {level4Clean, level4Blue}},
    {5, {level5Clean, level5Blue}},
};

}  // namespace

int main(int argc, char** argv) {
    std::map<int, LevelScript> scripts;
    for (const auto& [level, runs] : kLevels)
        scripts[level] = [clean = runs.first, blue = runs.second](bool wantBlue) { return wantBlue ? blue() : clean(); };
    return autopilot::recordLevelRun("jungle_autopilot", argc, argv, scripts);
}
