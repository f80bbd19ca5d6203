// Plays a level headless from a script of steps and records the input as a replay.
// Designers run it to make the replays that prove in CI that a level can be finished; the
// replay, not this program, is what the tests play.
#pragma once
#include <functional>
#include <map>
#include <optional>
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
// Run in direction dir (+1 right, -1 left) and jump once cond holds on the ground; keep running
// until stopAt (in the running direction), then stand; done on landing.
Step jumpWhen(std::string name, std::function<bool(const View&)> cond, float stopAt, float dir = 1);
// Wait where the hero stands until cond holds.
Step waitFor(std::string name, std::function<bool(const View&)> cond, double timeout = 20);
Step finish();
Step blueFinish(float dir);

// What the areas' enemies and hazards are doing, and steps that wait for them.
float xOf(const View& v, const std::string& path);
bool activeAt(const View& v, const std::string& path);
// Whether the flame jet of that name burns now (its collider is on only while it blazes).
bool blazing(const View& v, const std::string& name);
// Stand until the jet has blazed and gone out again: its pause is the way past.
Step waitFlameOut(const std::string& name);
// Stand until a crusher's block is on its slow way up and clear of the hero's head, then run
// under it to x.
std::vector<Step> underTheCrusher(const std::string& crusher, float surface, float to);
// Where a cannon's rocket is while it flies free of the launcher; nothing while it loads.
std::optional<float> rocketX(const View& v, const std::string& cannon);
// Stand until a rocket has flown past the hero or burst short of it.
Step rocketPassed(const std::string& cannon);
// Stand until a pitcher's seed has flown and is gone: the quiet moment to run at it.
std::vector<Step> afterTheSeed(const std::string& seed);
// A sabertooth ahead: walk at it while it comes this way (never into its back), and kick it
// from the front as it arrives (`reach` units ahead: further for one that has seen the hero and
// charges).
Step kickSaber(const std::string& path, float reach = 1.55f);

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
