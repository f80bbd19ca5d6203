// Records the replays of the volcano levels: for each level a clean run that takes the better
// line through the fruit and finishes, and a run that finds the secret blue-star exit.
// Usage: volcano_autopilot LEVEL clean|blue OUTPUT.replay [--content-dir DIR]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Autopilot.h"
#include "enemies/FireFlames.h"
#include "level/LevelManager.h"
#include "level/Timer.h"
#include "platform/core/Numbers.h"
#include "platform/physics/Collider.h"

using namespace autopilot;

namespace {

// Whether the flame jet of that name burns now (its collider is on only while it blazes).
bool blazing(const View& v, const std::string& name) {
    eng::Node* n = v.engine.find(name, true);
    FireFlames* f = n ? n->get<FireFlames>() : nullptr;
    eng::Collider* c = f ? f->collider.get() : nullptr;
    return c && c->enabled();
}

// Stand until the jet has blazed and gone out again: its pause is the way past.
Step waitFlameOut(const std::string& name) {
    auto seen = std::make_shared<bool>(false);
    return standUntil("wait for " + name + " to go out", [=](const View& v) {
        if (blazing(v, name)) *seen = true;
        return *seen && !blazing(v, name);
    }, 15);
}

Step finish() {
    return {"run to the finish", [](const View&) { return Controls{1, false, false}; },
            [](const View& v) { return Timer::stop && v.clock > 5; }, 40};
}

Step blueFinish(float dir) {
    return {"into the blue-star gate", [dir](const View&) { return Controls{dir, false, false}; },
            [](const View& v) { return Timer::stop && v.clock > 5; }, 20};
}

// ---- Level 13 -----------------------------------------------------------------------------

std::vector<Step> level13(bool blue) {
    std::vector<Step> s = {
        runTo(11.0f),
        waitFlameOut("Flame 1"),
        jumpAt(14.0f, 16.8f),                           // through the pause, onto the step
        jumpAt(17.3f, 24.4f),                           // the first lava gap
        waitFlameOut("Flame 2"),
        runTo(28.2f),                                   // between the two jets
        waitFlameOut("Flame 3"),
        runTo(45.3f),                                   // health, the checkpoint, into the chase
        jumpAt(51.4f),                                  // the chase: over the gap ...
        jumpAt(62.4f),                                  // ... up the steps ...
        jumpAt(69.4f),
        jumpAt(75.5f),                                  // ... over two more gaps
        jumpAt(88.4f),
        runTo(112.0f),                                  // past the extinguish point, the checkpoint, health
        jumpAt(113.4f, 118.2f),                         // onto the first stepping stone
        waitFlameOut("Flame 4"),
        jumpAt(118.5f, 124.6f),                         // onto the burning stone in its pause
        jumpAt(124.4f, 129.0f),
        jumpAt(129.4f, 139.0f),                         // off the last stone
        waitFlameOut("Flame 5"),
        runTo(143.0f),
        waitFlameOut("Flame 6"),
    };
    std::vector<Step> rest;
    if (blue)
        rest = {
            jumpAt(151.7f, 154.2f),                     // onto the rock
            jumpAt(154.4f, 158.6f),                     // the first ledge up
            jumpAt(159.3f, 165.2f),                     // the second, with the story paper
            jumpAt(165.3f, 169.5f),                     // the gate's ledge
            blueFinish(1),
        };
    else
        rest = {
            jumpAt(151.6f),                             // over the rock
            finish(),
        };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

const std::map<int, LevelScript> kLevels = {
    {13, level13},
};

}  // namespace

int main(int argc, char** argv) { return autopilot::recordLevelRun("volcano_autopilot", argc, argv, kLevels); }
