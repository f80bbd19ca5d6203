// Records the replays of the fortress levels: for each level a clean run that takes the better
// line through the fruit and finishes, and a run that finds the secret blue-star exit.
// Usage: fortress_autopilot LEVEL clean|blue OUTPUT.replay [--content-dir DIR]
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Autopilot.h"
#include "enemies/EnemyController.h"
#include "enemies/FireFlames.h"
#include "enemies/Rocket.h"
#include "level/LevelManager.h"
#include "level/Timer.h"
#include "platform/core/Numbers.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace autopilot;

namespace {

// Run in direction dir (+1 right, -1 left) and jump once cond holds on the ground; keep running
// until stopAt (in the running direction), then stand; done on landing.
Step jumpWhen(std::string name, std::function<bool(const View&)> cond, float stopAt, float dir = 1) {
    struct State {
        bool jumped = false, airborne = false;
        double at = 0;
    };
    auto s = std::make_shared<State>();
    return {std::move(name),
            [=](const View& v) {
                bool past = dir > 0 ? v.hero.x >= stopAt : v.hero.x <= stopAt;
                Controls c{past ? 0.0f : dir, false, false};
                if (!s->jumped && v.grounded && cond(v)) {
                    c.jump = true;
                    s->jumped = true;
                    s->at = v.clock;
                }
                return c;
            },
            [s](const View& v) {
                if (s->jumped && !v.grounded) s->airborne = true;
                return s->airborne && v.grounded && v.velocity.y <= 0.05f && v.clock - s->at > 0.2;
            }};
}

Step waitFor(std::string name, std::function<bool(const View&)> cond, double timeout = 20) {
    return standUntil(std::move(name), std::move(cond), timeout);
}

float xOf(const View& v, const std::string& path) { return v.at(path).x; }

bool activeAt(const View& v, const std::string& path) {
    eng::Node* n = v.engine.find(path, true);
    return n && n->activeInHierarchy();
}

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
    return waitFor("wait for " + name + " to go out", [=](const View& v) {
        if (blazing(v, name)) *seen = true;
        return *seen && !blazing(v, name);
    }, 15);
}

// Stand until a crusher's block is early on its slow way up, then run under it to x.
std::vector<Step> underTheCrusher(const std::string& crusher, float surface, float to) {
    auto last = std::make_shared<float>(-1e9f);
    std::string block = crusher + "/Block";
    return {waitFor("the " + crusher + " rises", [=](const View& v) {
                float y = v.at(block).y;
                bool rising = y > *last + 1e-4f;
                *last = y;
                return rising && y > surface + 2.0f && y < surface + 2.4f;
            }),
            runTo(to)};
}

// Where a cannon's rocket is while it flies free of the launcher; nothing while it loads.
std::optional<float> rocketX(const View& v, const std::string& cannon) {
    eng::Node* n = v.engine.find(cannon, true);
    Rocket* r = n ? n->get<Rocket>() : nullptr;
    eng::Body* b = r ? r->rocket.get() : nullptr;
    if (!b || b->node().parent() || !b->node().activeInHierarchy()) return std::nullopt;
    return b->node().position().x;
}

// Stand until a rocket has flown past the hero or burst short of it.
Step rocketPassed(const std::string& cannon) {
    auto seen = std::make_shared<bool>(false);
    return waitFor("a rocket past " + cannon, [cannon, seen](const View& v) {
        std::optional<float> rx = rocketX(v, cannon);
        if (rx && *rx > v.hero.x) *seen = true;
        return *seen && (!rx || *rx < v.hero.x - 1.0f);
    });
}

// Stand until a pitcher's seed has flown and is gone: the quiet moment to run at it.
std::vector<Step> afterTheSeed(const std::string& seed) {
    return {waitFor("a seed is thrown", [seed](const View& v) { return activeAt(v, seed); }),
            waitFor("the seed is gone", [seed](const View& v) { return !activeAt(v, seed); })};
}

// Wait for the sabertooth to come at the hero, then kick it as it arrives (`reach` units ahead:
// further for one that has seen the hero and charges).
Step kickSaber(const std::string& path, float reach = 1.55f) {
    auto kicked = std::make_shared<int>(0);
    auto comingLeft = [path](const View& v) {
        eng::Node* n = v.engine.find(path + "/Sabertooth", true);
        EnemyController* e = n ? n->get<EnemyController>() : nullptr;
        return e && !e->movingRight;
    };
    return {"kick " + path,
            [=](const View& v) {
                float d = xOf(v, path + "/Sabertooth") - v.hero.x;
                Controls c{0, false, false};
                if (*kicked == 0 && d > 0 && d < reach && v.grounded && comingLeft(v)) c.kick = true;
                else if (*kicked == 0 && comingLeft(v) && d > 2.2f) c.horizontal = 1;
                if (c.kick || *kicked > 0) ++*kicked;
                return c;
            },
            [kicked](const View&) { return *kicked > 20; }};
}

// Ride a shuttle: wait for its deck at the near end, step on, stand till it is at the far end.
std::vector<Step> rideShuttle(const std::string& shuttle, float nearX, float farX, float offTo) {
    std::string deck = shuttle + "/Platform staticcam";
    return {waitFor("the " + shuttle + " comes", [=](const View& v) { return std::fabs(xOf(v, deck) - nearX) < 0.05f; }),
            runTo(nearX + 0.2f),
            waitFor("the " + shuttle + " crosses", [=](const View& v) { return std::fabs(xOf(v, deck) - farX) < 0.05f; }),
            runTo(offTo)};
}

// Walk up to a robot and kick it before its piston reaches the hero.
Step kickRobot(const std::string& path) {
    auto kicked = std::make_shared<int>(0);
    return {"kick " + path,
            [=](const View& v) {
                float d = xOf(v, path) - v.hero.x;
                Controls c{*kicked == 0 && d > 1.2f ? 1.0f : 0.0f, false, false};
                if (*kicked == 0 && d <= 1.2f && v.grounded) c.kick = true;
                if (c.kick || *kicked > 0) ++*kicked;
                return c;
            },
            [kicked](const View&) { return *kicked > 20; }};
}

Step finish() {
    return {"run to the finish", [](const View&) { return Controls{1, false, false}; },
            [](const View& v) { return Timer::stop && v.clock > 5; }, 40};
}

Step blueFinish(float dir) {
    return {"into the blue-star gate", [dir](const View&) { return Controls{dir, false, false}; },
            [](const View& v) { return Timer::stop && v.clock > 5; }, 20};
}

void add(std::vector<Step>& s, const std::vector<Step>& more) { s.insert(s.end(), more.begin(), more.end()); }

// ---- Level 23 -----------------------------------------------------------------------------

std::vector<Step> level23(bool blue) {
    std::vector<Step> s = {
        runTo(9.0f),
        jumpWhen("over the walker", [](const View& v) { return xOf(v, "Walker 1/Beetle") - v.hero.x < 3.0f; }, 20.0f),
        jumpAt(20.4f, 24.4f),                           // the step
        jumpAt(24.6f, 31.0f),                           // the first pit
        runTo(38.0f),                                   // health, the checkpoint
        rocketPassed("Hall Cannon"),
        jumpAt(38.4f, 43.9f),                           // over the first block into a trench
        rocketPassed("Hall Cannon"),
        jumpAt(43.5f, 48.9f),
        rocketPassed("Hall Cannon"),
        jumpAt(48.5f, 53.9f),
        rocketPassed("Hall Cannon"),
        jumpAt(54.2f, 61.0f),                           // onto the pedestal, past the cannon, out
        runTo(63.0f),
    };
    add(s, underTheCrusher("Crusher 1", 0.0f, 68.8f));
    add(s, {waitFlameOut("Flame 1"), runTo(74.3f)});
    add(s, underTheCrusher("Crusher 2", 0.0f, 83.0f));
    add(s, rideShuttle("Moat Shuttle", 86.5f, 94.5f, 100.5f));
    add(s, {
        runTo(103.0f),                                  // the checkpoint, health
        jumpAt(103.0f, 106.0f),                         // up onto the ramparts
        waitFor("the tiger walks away", [](const View& v) { return xOf(v, "Tiger 1/Tiger") > 117.5f; }),
        jumpWhen("over the merlon onto the tiger", [](const View& v) { return xOf(v, "Tiger 1/Tiger") - v.hero.x < 6.0f; },
                 116.0f),
        runTo(143.0f),                                  // under the icicles without stopping
        kickSaber("Sabertooth 1"),
        runTo(156.0f),
    });
    add(s, afterTheSeed("Pitcher 1/Pitcher/Seed"));
    add(s, {
        jumpWhen("over the pitcher", [](const View& v) { return xOf(v, "Pitcher 1") - v.hero.x < 2.8f; }, 170.0f),
        kickRobot("Robot 1"),
        runTo(176.0f),
    });
    if (blue)
        add(s, {
            jumpAt(176.4f, 179.2f),                     // onto the block
            jumpAt(179.4f, 183.6f),                     // the first ledge up
            jumpAt(184.3f, 190.2f),                     // the second, with the story paper
            jumpAt(190.3f, 194.5f),                     // the gate's ledge
            blueFinish(1),
        });
    else
        add(s, {jumpAt(176.6f), finish()});
    return s;
}

// ---- Level 24 -----------------------------------------------------------------------------

// Ride a lift straight up: wait for its deck at the bottom, step on, stand till it is at the top.
std::vector<Step> rideLift(const std::string& lift, float x, float low, float high) {
    std::string deck = lift + "/Platform staticcam";
    return {waitFor("the " + lift + " is down", [=](const View& v) { return std::fabs(v.at(deck).y - low) < 0.05f; }),
            runTo(x),
            waitFor("the " + lift + " is up", [=](const View& v) { return std::fabs(v.at(deck).y - high) < 0.05f; })};
}

std::vector<Step> level24(bool blue) {
    std::vector<Step> s = {
        runTo(6.0f),
        jumpWhen("over the first walker", [](const View& v) { return xOf(v, "Walker 1/Beetle") - v.hero.x < 2.8f; },
                 14.6f),
        jumpWhen("over the second walker", [](const View& v) { return xOf(v, "Walker 2/Beetle") - v.hero.x < 2.8f; },
                 22.4f),
        jumpAt(22.4f, 26.0f),                           // the step
        jumpAt(26.4f, 29.2f),                           // onto the bridge
        waitFlameOut("Flame Row/Flame 3"),              // the last of the row to go out
        jumpAt(37.6f, 43.0f),                           // through the row and over the gap
        waitFlameOut("Flame 4"),
        runTo(47.5f),                                   // between the two
        waitFlameOut("Flame 5"),
        runTo(61.5f),                                   // health, down into the hall, the checkpoint
    };
    add(s, underTheCrusher("Crusher 1", 0.0f, 66.8f));
    add(s, {kickRobot("Robot 1"), runTo(70.2f)});
    add(s, underTheCrusher("Crusher 2", 0.0f, 76.0f));
    add(s, underTheCrusher("Crusher 3", 0.0f, 82.4f));
    add(s, {
        runTo(84.6f),
        jumpAt(85.5f, 88.6f),                           // the dropping platforms under the icicles: keep moving
        jumpAt(89.1f, 92.1f),
        jumpAt(92.6f, 95.6f),
        jumpAt(96.1f, 105.0f),
        runTo(111.0f),                                  // the checkpoint, health, into the trenches' hall
        rocketPassed("Keep Cannon"),
        jumpAt(115.4f, 120.9f),
        rocketPassed("Keep Cannon"),
        jumpAt(120.5f, 125.9f),
        rocketPassed("Keep Cannon"),
        jumpAt(125.5f, 131.2f),
        rocketPassed("Keep Cannon"),
        jumpAt(131.2f, 138.0f),                         // onto the pedestal, past the cannon, out
        runTo(158.0f),
    });
    add(s, rideLift("Keep Lift", 161.5f, -0.27f, 6.77f));
    if (blue) {
        add(s, {
            jumpWhen("up to the ledge over the hall", [](const View&) { return true; }, 157.0f, -1),
            {"along the ledge to the gate", [](const View&) { return Controls{-1, false, false}; },
             [](const View& v) { return Timer::stop && v.clock > 5; }, 20},
        });
        return s;
    }
    add(s, {
        runTo(166.0f),                                  // off onto the roof
        waitFor("the tiger walks away", [](const View& v) { return xOf(v, "Tiger 1/Tiger") > 175.0f; }),
        jumpWhen("stomp the tiger", [](const View& v) { return xOf(v, "Tiger 1/Tiger") - v.hero.x < 4.6f; }, 181.0f),
        runTo(182.0f),
        kickSaber("Sabertooth 1"),
        runTo(195.4f),
        jumpAt(195.4f, 198.4f),                         // down the steps
        jumpAt(199.4f, 202.0f),
    });
    add(s, afterTheSeed("Pitcher 1/Pitcher/Seed"));
    add(s, {
        jumpWhen("over the pitcher", [](const View& v) { return xOf(v, "Pitcher 1") - v.hero.x < 2.8f; }, 1e9f),
        finish(),
    });
    return s;
}

// ---- Level 25 -----------------------------------------------------------------------------

std::vector<Step> level25(bool blue) {
    std::vector<Step> s = {
        runTo(5.0f),
        waitFor("the walker walks away", [](const View& v) { return xOf(v, "Walker 1/Beetle") > 12.0f; }),
        jumpWhen("over the walker", [](const View& v) { return xOf(v, "Walker 1/Beetle") - v.hero.x < 2.8f; }, 15.0f),
        waitFor("the tiger walks away", [](const View& v) { return xOf(v, "Tiger 1/Tiger") > 20.5f; }),
        jumpWhen("stomp the tiger", [](const View& v) { return xOf(v, "Tiger 1/Tiger") - v.hero.x < 4.6f; }, 22.0f),
        runTo(22.6f),
        jumpAt(22.6f, 29.4f),                           // over the moat
        waitFlameOut("Flame 1"),
        runTo(34.5f),                                   // between the two jets
        waitFlameOut("Flame 2"),
        runTo(39.5f),
    };
    add(s, underTheCrusher("Door Crusher", 1.0f, 46.0f));
    add(s, {
        runTo(56.3f),                                   // health, the checkpoint, into the chase
        jumpAt(56.3f),                                  // the chase: over the first gap ...
        jumpAt(65.8f),                                  // ... up the step ...
        jumpAt(72.3f),                                  // ... over the gaps in the wall
        jumpAt(85.3f),
        jumpAt(94.3f),
        runTo(125.0f),                                  // past the extinguish point, the checkpoint, health
        rocketPassed("Cannon"),                         // it bursts on the first block ...
        waitFor("the burst fades", [](const View& v) { return !rocketX(v, "Cannon"); }),
        jumpAt(127.8f, 132.9f),                         // ... then over it into a trench
        rocketPassed("Cannon"),
        jumpAt(133.1f, 137.9f),
        rocketPassed("Cannon"),
        jumpAt(138.1f, 142.9f),
        rocketPassed("Cannon"),
        jumpAt(143.1f, 149.0f),                         // over the pedestal
        runTo(156.5f),                                  // under the icicles without a stop
        kickSaber("Sabertooth 1", 1.9f),                // it has seen the hero coming: it charges
        runTo(169.6f),
        jumpAt(169.6f, 172.0f),                         // the first step by the keep's door
    });
    if (blue) {
        add(s, {
            jumpAt(172.0f, 173.6f),
            jumpAt(173.8f, 180.0f),                     // up onto the keep's roof
            jumpAt(180.4f, 183.6f),                     // the story paper, over the first slot
            jumpAt(185.4f, 189.0f),                     // and the second
            waitFlameOut("Roof Flame"),
            blueFinish(1),
        });
        return s;
    }
    add(s, {jumpAt(172.0f, 174.0f), runTo(179.5f)});    // down into the keep
    add(s, underTheCrusher("Keep Crusher 1", 0.0f, 184.5f));
    add(s, underTheCrusher("Keep Crusher 2", 0.0f, 189.5f));
    add(s, {runTo(196.0f),                              // health
            waitFor("no seed in the air", [](const View& v) { return !activeAt(v, "Pitcher 1/Pitcher/Seed"); })});
    add(s, afterTheSeed("Pitcher 1/Pitcher/Seed"));
    add(s, {
        jumpWhen("over the pitcher", [](const View& v) { return xOf(v, "Pitcher 1") - v.hero.x < 2.8f; }, 207.0f),
        jumpAt(208.4f),                                 // over the robot
        finish(),
    });
    return s;
}

const std::map<int, LevelScript> kLevels = {
    {23, level23},
    {24, level24},
    {25, level25},
};

}  // namespace

int main(int argc, char** argv) { return autopilot::recordLevelRun("fortress_autopilot", argc, argv, kLevels); }
