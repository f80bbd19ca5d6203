// Records the replays of the volcano levels: for each level a clean run that takes the better
// line through the fruit and finishes, and a run that finds the secret blue-star exit; for
// Level 17 also a run that fetches the level stone first.
// Usage: volcano_autopilot LEVEL clean|blue|stone OUTPUT.replay [--content-dir DIR]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Autopilot.h"
#include "enemies/BombDropper.h"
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

// Stand until every jet of the group has blazed and gone out: the group's pause is the way
// past all three.
Step waitGroupOut(const std::string& group) {
    auto seen = std::make_shared<bool>(false);
    return standUntil("wait for " + group + " to go out", [=](const View& v) {
        bool any = false;
        for (int k = 1; k <= 3; ++k) any = any || blazing(v, group + "/Flame " + std::to_string(k));
        if (any) *seen = true;
        return *seen && !any;
    }, 15);
}

// Seconds after a bomb's burst until its explosion no longer hurts.
constexpr double kBurstOver = 0.6;

// Stand until the hatch's bomb has fallen and burst, and its blast has died down: then the
// way under the hatch is clear until the next bomb lands.
Step waitBurst(const std::string& hatch) {
    struct State {
        bool falling = false;
        double burstAt = -1;
    };
    auto s = std::make_shared<State>();
    return standUntil("wait for the bomb of " + hatch, [=](const View& v) {
        eng::Node* n = v.engine.find(hatch, true);
        BombDropper* d = n ? n->get<BombDropper>() : nullptr;
        if (!d) return true;
        bool now = d->current.get() != nullptr;
        if (now) s->falling = true;
        if (s->falling && !now && s->burstAt < 0) s->burstAt = v.clock;
        return s->burstAt >= 0 && v.clock - s->burstAt >= kBurstOver;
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

// Jump at x and run on until the level ends: for an exit that is reached in the air.
Step jumpToExit(float x) {
    auto jumped = std::make_shared<bool>(false);
    return {"jump at " + std::to_string(x) + " into the exit",
            [x, jumped](const View& v) {
                Controls c{1, false, false};
                if (!*jumped && v.hero.x >= x && v.grounded) c.jump = *jumped = true;
                return c;
            },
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

// ---- Level 14 -----------------------------------------------------------------------------

std::vector<Step> level14(bool blue) {
    std::vector<Step> s = {
        runTo(10.4f),
        waitGroupOut("Jets 1"),
        jumpAt(21.3f, 29.6f),                           // through the pause, up the step
        runTo(29.6f),
        waitBurst("Hatch 1"),
        jumpAt(41.4f, 47.0f),                           // under the hatch, over the lava
        waitGroupOut("Jets 2"),
        runTo(74.8f),                                   // the group, health, the checkpoint
        waitBurst("Hatch 2"),
        runTo(79.8f),                                   // between the two hatches
        waitBurst("Hatch 3"),
        jumpAt(91.6f, 96.0f),                           // onto the first stone of the lake
        waitGroupOut("Jets 3"),
        jumpAt(97.4f),                                  // onto the burning stone in its pause
        jumpAt(110.4f, 116.0f),
        jumpAt(117.4f, 128.6f),                         // off the last stone: checkpoint, health
        waitGroupOut("Jets 4"),
        runTo(141.0f),
        waitBurst("Hatch 4"),
    };
    std::vector<Step> rest;
    if (blue)
        rest = {
            jumpAt(150.7f, 153.2f),                     // onto the rock
            jumpAt(153.4f, 157.6f),                     // the first ledge up
            jumpAt(158.3f, 163.0f),                     // the second, with the story paper
            jumpAt(163.3f, 167.5f),                     // the gate's ledge
            blueFinish(1),
        };
    else
        rest = {
            jumpAt(150.6f),                             // over the rock
            finish(),
        };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

// ---- Level 15 -----------------------------------------------------------------------------

std::vector<Step> level15(bool blue) {
    std::vector<Step> s = {
        runTo(10.4f),
        waitGroupOut("Jets 1"),
        runTo(24.6f),
        waitBurst("Hatch 1"),
        jumpAt(31.4f, 36.2f),                           // under the hatch, over the lava
        waitGroupOut("Jets 2"),
        runTo(45.0f),                                   // between the group and the hatch
        waitBurst("Hatch 2"),
        jumpAt(57.4f),                                  // the checkpoint, health, into the chase
        jumpAt(67.4f),                                  // up the step ...
        jumpAt(73.4f),                                  // ... onto the stone ...
        jumpAt(80.4f),                                  // ... over the lava again
        jumpAt(91.4f),                                  // up the high step
        jumpAt(97.4f),
        jumpAt(111.4f),                                 // past the extinguish point
        runTo(133.2f),                                  // the checkpoint, health
        waitBurst("Hatch 3"),
        jumpAt(133.6f, 139.2f),                         // onto the stone under the hatch ...
        jumpAt(141.3f, 145.6f),                         // ... and on before its next bomb
        waitGroupOut("Jets 3"),
        jumpAt(154.4f, 168.0f),                         // through the pause, off the stone
        runTo(168.0f),
        waitBurst("Hatch 4"),
        runTo(173.2f),                                  // between the two hatches
        waitBurst("Hatch 5"),
    };
    std::vector<Step> rest;
    if (blue)
        rest = {
            jumpAt(188.7f, 191.2f),                     // onto the rock
            jumpAt(191.4f, 195.6f),                     // the first ledge up
            jumpAt(196.3f, 201.0f),                     // the second, with the story paper
            jumpAt(201.3f, 205.5f),                     // the gate's ledge
            blueFinish(1),
        };
    else
        rest = {
            jumpAt(188.6f),                             // over the rock
            finish(),
        };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

// ---- Level 16 -----------------------------------------------------------------------------

// A robot shoves the hero back when touched: the jump over it starts three units before it.
Step overRobot(float robotX, float stopAt = 1e9f) { return jumpAt(robotX - 3.0f, stopAt); }

std::vector<Step> level16(bool blue) {
    std::vector<Step> s = {
        overRobot(16.0f),                               // the first robot
        jumpAt(22.3f, 26.4f),                           // up the step, stand before the jet
        waitFlameOut("Flame 1"),
        overRobot(35.0f, 39.0f),                        // the second robot, stand before the next jet
        waitFlameOut("Flame 2"),
        jumpAt(44.3f),                                  // the lava gap
        runTo(79.0f),                                   // health (the shield), through the robot row, the checkpoint
        jumpAt(79.4f),                                  // onto the first island
        overRobot(90.0f),
        jumpAt(94.4f),                                  // the second island
        overRobot(106.0f),
        jumpAt(110.4f, 117.6f),                         // the third, with health; stand at its end
        waitFlameOut("Flame 3"),
        jumpAt(118.5f),                                 // onto the burning stone in its pause ...
        jumpAt(125.3f, 134.8f),                         // ... and off it; stand before the next jet
        waitFlameOut("Flame 4"),
        overRobot(141.0f, 145.6f),
        waitFlameOut("Flame 5"),
        jumpAt(156.3f),                                 // onto the rock
    };
    std::vector<Step> rest;
    if (blue)
        rest = {
            jumpAt(164.5f, 169.0f),                     // onto the next rock ...
            jumpAt(169.6f, 173.5f),                     // ... and climb: the first ledge
            jumpAt(174.3f, 179.0f),                     // the second, with the story paper
            jumpAt(180.3f, 184.6f),                     // the gate's ledge
            jumpToExit(185.0f),                         // over its robot into the gate
        };
    else
        rest = {
            jumpAt(166.0f),                             // over the rock
            finish(),
        };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

// ---- Level 17 -----------------------------------------------------------------------------

// Jump at x running left, and keep running left until stopAt (then stand).
Step jumpLeftAt(float x, float stopAt) {
    auto s = std::make_shared<std::pair<bool, double>>(false, 0.0);
    return {"jump left at " + std::to_string(x),
            [x, stopAt, s](const View& v) {
                Controls c{v.hero.x <= stopAt ? 0.0f : -1.0f, false, false};
                if (!s->first && v.hero.x <= x && v.grounded) {
                    c.jump = true;
                    *s = {true, v.clock};
                }
                return c;
            },
            [s](const View& v) { return s->first && v.clock - s->second > 0.2 && v.grounded && v.velocity.y <= 0.05f; }};
}

std::vector<Step> level17Run(bool blue, bool stone) {
    std::vector<Step> s;
    if (stone)
        s = {
            jumpLeftAt(8.6f, 6.0f),                     // back onto the rock behind the start ...
            jumpLeftAt(5.6f, 2.0f),                     // ... and up to the stone's ledge
            standUntil("the stone taken", [](const View& v) { return !v.engine.find("Stone"); }, 3),
            jumpAt(3.5f, 6.0f),                         // back down over the rock
            runTo(11.0f),
        };
    else
        s = {runTo(11.2f)};
    std::vector<Step> main = {
        waitFlameOut("Flames 1/Flame 3"),               // the group at the door, through one pause
        overRobot(25.0f),
        jumpAt(29.3f, 39.8f),                           // the gap just past the robot; stand before the jet
        waitFlameOut("Flame 1"),
        overRobot(47.0f, 51.0f),                        // the robot between the jets
        waitFlameOut("Flame 2"),
        runTo(63.3f),                                   // health, the checkpoint, into the chase
        jumpAt(67.3f),                                  // the chase: the gap ...
        overRobot(76.0f),                               // ... a robot ...
        jumpAt(80.6f),                                  // ... up the step ...
        jumpAt(89.4f),                                  // ... over the lava ...
        overRobot(99.0f),                               // ... a robot ...
        jumpAt(103.4f),                                 // ... a gap ...
        overRobot(113.0f),                              // ... and the last robot
        jumpAt(131.4f, 137.8f),                         // past the checkpoint and health, onto the island of the group
        waitFlameOut("Flames 2/Flame 3"),
        jumpAt(146.4f),                                 // the robot's island
        overRobot(158.0f, 162.3f),
        waitFlameOut("Flame 3"),
        jumpAt(162.5f),                                 // onto the burning stone in its pause ...
        jumpAt(170.3f),                                 // ... and off it
        overRobot(181.0f, 187.8f),
        waitFlameOut("Flames 3/Flame 3"),
        runTo(199.0f),
    };
    s.insert(s.end(), main.begin(), main.end());
    std::vector<Step> rest;
    if (blue)
        rest = {
            jumpAt(201.0f, 205.0f),                     // onto the rock ...
            jumpAt(205.6f, 209.5f),                     // ... and climb: the first ledge
            jumpAt(210.3f, 214.0f),                     // the second, with the story paper and a jet
            waitFlameOut("Flame 4"),
            jumpAt(216.5f, 220.6f),                     // the gate's ledge
            jumpToExit(221.0f),                         // over its robot into the gate
        };
    else
        rest = {
            jumpAt(202.2f),                             // over the rock
            finish(),
        };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

std::vector<Step> level17(bool blue) { return level17Run(blue, false); }

// A script whose every step also says where the hero lost health (hurt, or the shield of a
// full meter running out), for the designer tuning it.
LevelScript reportingHurts(LevelScript script) {
    return [script](bool blue) {
        std::vector<Step> steps = script(blue);
        auto last = std::make_shared<int>(-1);
        for (Step& step : steps)
            step.act = [act = step.act, last, name = step.name](const View& v) {
                if (*last >= 0 && v.health < *last)
                    std::printf("  %6.2f s  x %7.2f  y %5.2f  health lost during: %s\n", v.clock, v.hero.x, v.hero.y, name.c_str());
                *last = v.health;
                return act(v);
            };
        return steps;
    };
}

const std::map<int, LevelScript> kLevels = {
    {13, reportingHurts(level13)},
    {14, reportingHurts(level14)},
    {15, reportingHurts(level15)},
    {16, reportingHurts(level16)},
    {17, reportingHurts(level17)},
};

const ExtraRuns kExtra = {
    {{17, "stone"}, [] { return reportingHurts([](bool) { return level17Run(false, true); })(false); }},
};

}  // namespace

int main(int argc, char** argv) { return autopilot::recordLevelRun("volcano_autopilot", argc, argv, kLevels, kExtra); }
