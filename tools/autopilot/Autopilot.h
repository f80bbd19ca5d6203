// Plays a level headless from a script of steps and records the input as a replay.
// Designers run it to make the replays that prove in CI that a level can be finished; the
// replay, not this program, is what the tests play.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace autopilot {

struct Controls {
    float horizontal = 0;
    bool jump = false;
    bool kick = false;
};

struct View {
    eng::Engine& engine;
    eng::Vec3 hero;       // the hero's position
    eng::Vec2 velocity;   // the hero's body velocity
    bool grounded = false;
    int health = 0;
    double clock = 0;     // scaled seconds since the level started
    // The world position of an object of the scene by path, or (-1e9, -1e9) when absent.
    eng::Vec3 at(const std::string& path) const;
};

// One step holds its controls until it is done; then the next step starts.
struct Step {
    std::string name;
    std::function<Controls(const View&)> act;
    std::function<bool(const View&)> done;
    double timeout = 30;  // seconds of play before the script gives up
};

struct Result {
    bool finished = false;
    std::string failedStep;
    int frames = 0;
};

Result play(eng::Engine& engine, const std::vector<Step>& steps, int maxFrames);

// Common steps.
Step runTo(float x);
Step jumpAt(float x, float stopAt = 1e9f);  // run to x, jump; keep running until stopAt (then stand)
Step standUntil(std::string name, std::function<bool(const View&)> cond, double timeout = 30);
Step kickAt(float x);

// An area's scripts by level number: the clean run, or the blue-star run when `blue`.
using LevelScript = std::function<std::vector<Step>(bool blue)>;

// The command line every area's autopilot shares, `PROGRAM LEVEL clean|blue|MODE OUTPUT.replay
// [--content-dir DIR]`: plays the level's script headless, records the replay (holding still a
// few seconds after the finish so that it covers the results) and prints how it went. Returns
// the exit status.
// Runs other than the clean and the blue one, by level and mode name (say, one that takes the
// level stone), go in `extra`.
using ExtraRuns = std::map<std::pair<int, std::string>, std::function<std::vector<Step>()>>;
int recordLevelRun(const char* program, int argc, char** argv, const std::map<int, LevelScript>& scripts,
                   const ExtraRuns& extra = {});

}  // namespace autopilot
