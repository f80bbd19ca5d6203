// Records the replays of the ruins and caves levels: for each level a clean run that takes the
// better line through the fruit and finishes, and a run that finds the secret blue-star exit.
// Usage: ruins_autopilot LEVEL clean|blue OUTPUT.replay [--content-dir DIR]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Autopilot.h"
#include "level/LevelManager.h"
#include "level/Timer.h"
#include "platform/core/Numbers.h"

using namespace autopilot;

namespace {

Step jumpLeftAt(float x, float stopAt) {
    return jumpWhen("jump left at " + std::to_string(x), [x](const View& v) { return v.hero.x <= x; }, stopAt, -1);
}

Step runLeftTo(float x) {
    return {"run left to " + std::to_string(x), [](const View&) { return Controls{-1, false, false}; },
            [x](const View& v) { return v.hero.x <= x; }};
}

// Stand facing right and kick once cond holds; done a moment after the kick.
Step kickWhen(std::string name, std::function<bool(const View&)> cond, double timeout = 20) {
    auto kicked = std::make_shared<int>(0);
    return {std::move(name),
            [=](const View& v) {
                Controls c{0, false, false};
                if (*kicked == 0 && v.grounded && cond(v)) c.kick = true;
                if (c.kick || *kicked > 0) ++*kicked;
                return c;
            },
            [kicked](const View&) { return *kicked > 20; }, timeout};
}

// ---- Level 7 ------------------------------------------------------------------------------

std::vector<Step> level7(bool blue) {
    std::vector<Step> s = {
        runTo(16.0f),
        jumpAt(16.6f),                                  // onto the first step
        jumpAt(19.6f, 22.0f),                           // onto the terrace
        waitFor("the tiger walks away",
                [](const View& v) { return xOf(v, "Tiger 1/Tiger") > 30.0f; }),
        jumpWhen("stomp the tiger", [](const View& v) { return xOf(v, "Tiger 1/Tiger") - v.hero.x < 4.6f; }, 40),
        runTo(33.8f),
        jumpAt(33.8f, 41.0f),                           // the pit
        jumpWhen("over the snail", [](const View& v) {
            float sx = xOf(v, "Snail 1/Hitbox");
            return sx - v.hero.x < 2.6f;
        }, 49.0f),
        runTo(58.8f),                                   // health, into the cave
        jumpWhen("stomp the tiger under the low rock", [](const View& v) {
            return xOf(v, "Tiger 2/Tiger") - v.hero.x < 3.4f;
        }, 68.0f),
        runTo(70.6f),
        jumpAt(70.6f, 77.5f),                           // the cave's pit; the checkpoint
        jumpAt(78.2f, 95.0f),                           // onto the fallen block, along the planks
    };
    if (blue) {
        std::vector<Step> up = {
            jumpAt(97.6f, 100.2f),                      // the first step
            jumpAt(100.2f, 101.6f),                     // the second
            jumpLeftAt(101.5f, 98.4f),                  // the ledge by them
            jumpLeftAt(98.4f, 95.0f),                   // onto the cave's roof
            runLeftTo(91.0f),
            blueFinish(-1),
        };
        s.insert(s.end(), up.begin(), up.end());
        return s;
    }
    std::vector<Step> rest = {
        jumpAt(97.6f, 100.2f),                          // the steps by the cave mouth
        jumpAt(100.2f, 106.0f),                         // and down onto the shrine's steps
        jumpAt(106.8f, 110.0f),
        jumpAt(110.8f, 114.0f),                         // the second checkpoint
        waitFor("the tiger walks away",
                [](const View& v) { return xOf(v, "Tiger 3/Tiger") > 121.0f; }),
        jumpWhen("stomp the shrine's tiger", [](const View& v) { return xOf(v, "Tiger 3/Tiger") - v.hero.x < 4.8f; },
                 123.0f),
        runTo(129.6f),                                  // down the far side, health
        jumpAt(130.2f, 135.5f),                         // onto the ledge in the pit
        jumpAt(136.0f, 141.0f),                         // to the far side
        waitFor("the last tiger comes", [](const View& v) { return xOf(v, "Tiger 4/Tiger") < 147.0f; }),
        jumpWhen("stomp the last tiger", [](const View& v) { return xOf(v, "Tiger 4/Tiger") - v.hero.x < 4.2f; },
                 150.0f),
        finish(),
    };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

// ---- Level 8 ------------------------------------------------------------------------------

std::vector<Step> level8(bool blue) {
    std::vector<Step> s = {
        runTo(23.0f),
        kickSaber("Sabertooth 1"),
        runTo(38.6f),
        jumpAt(38.6f, 45.0f),                           // the pit before the cave
        jumpWhen("over the snail", [](const View& v) { return xOf(v, "Snail 1/Hitbox") - v.hero.x < 2.4f; }, 56.0f),
        runTo(56.0f),                                   // the checkpoint
        kickSaber("Sabertooth 2"),
        runTo(75.0f),                                   // out of the cave, health
        jumpAt(75.0f, 77.2f),                           // the steps up to the walkway
        jumpAt(77.2f, 79.0f),
        jumpAt(79.0f, 81.0f),
        waitFor("the tiger walks away", [](const View& v) { return xOf(v, "Tiger 1/Tiger") > 91.0f; }),
        jumpWhen("stomp the walkway's tiger", [](const View& v) { return xOf(v, "Tiger 1/Tiger") - v.hero.x < 4.6f; },
                 96.0f),
        runTo(98.8f),
    };
    if (blue) {
        std::vector<Step> up = {
            runTo(99.6f),                               // down off the walkway, the road under it
            jumpWhen("over the snail", [](const View& v) { return v.hero.x - xOf(v, "Snail 2/Hitbox") < 2.4f; }, 87.4f, -1),
            runLeftTo(87.4f),                           // the story paper
            jumpWhen("back over the snail", [](const View& v) { return xOf(v, "Snail 2/Hitbox") - v.hero.x < 2.4f; }, 98.0f),
            runTo(98.6f),
            jumpAt(98.6f, 100.8f),                      // onto the first step
            jumpAt(100.8f, 103.0f),                     // the second step
            jumpAt(103.4f, 106.8f),                     // the ledge past it
            jumpAt(107.0f, 110.0f),                     // the cave's roof
            blueFinish(1),
        };
        s.insert(s.end(), up.begin(), up.end());
        return s;
    }
    std::vector<Step> rest = {
        jumpAt(98.8f, 100.8f),                          // the steps past the walkway
        jumpAt(100.8f, 106.0f),                         // over the second, the checkpoint
        runTo(110.0f),
        kickSaber("Sabertooth 3"),
        runTo(122.4f),
        jumpAt(122.4f, 128.0f),                         // the cave's pit, health
        kickSaber("Sabertooth 4"),
        runTo(145.4f),
        jumpAt(145.4f, 147.0f),
        jumpAt(149.4f, 152.0f),
        waitFor("the last tiger comes", [](const View& v) { return xOf(v, "Tiger 2/Tiger") < 158.0f; }),
        jumpWhen("stomp the last tiger", [](const View& v) { return xOf(v, "Tiger 2/Tiger") - v.hero.x < 4.2f; }, 163.0f),
        finish(),
    };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

// ---- Level 9 ------------------------------------------------------------------------------

// Stand for the given seconds of play.
Step pause(std::string name, double seconds) {
    auto start = std::make_shared<double>(-1);
    return waitFor(std::move(name), [=](const View& v) {
        if (*start < 0) *start = v.clock;
        return v.clock - *start >= seconds;
    });
}

std::vector<Step> level9(bool blue) {
    std::vector<Step> s = {runTo(14.0f)};
    auto add = [&s](std::vector<Step> more) { s.insert(s.end(), more.begin(), more.end()); };
    add(afterTheSeed("Pitcher 1/Pitcher/Seed"));
    add({
        jumpWhen("over the pitcher", [](const View& v) { return xOf(v, "Pitcher 1") - v.hero.x < 2.8f; }, 28.0f),
        runTo(29.6f),
        jumpAt(29.6f, 35.0f),                           // the pit
        jumpAt(35.2f, 37.2f),                           // the step
        jumpAt(37.2f, 38.6f),                           // the tower
    });
    if (blue) {
        add({jumpAt(38.6f, 41.0f),                      // up onto the high wall
             runTo(42.0f),                              // the story paper
             blueFinish(1)});
        return s;
    }
    add(afterTheSeed("Pitcher Pair/Pitcher 1/Seed"));   // watched from the tower, over the seeds
    add({
        jumpWhen("over the first of the pair", [](const View& v) { return xOf(v, "Pitcher Pair/Pitcher 1") - v.hero.x < 2.2f; },
                 46.4f),
        jumpAt(46.4f, 51.0f),                           // and the second
        runTo(69.0f),                                   // health, the cave, the checkpoint
        rocketPassed("Cave Cannon"),
        jumpAt(69.2f, 73.9f),                           // over the first block into a trench
        rocketPassed("Cave Cannon"),
        jumpAt(74.1f, 78.9f),                           // across a block to the next
        rocketPassed("Cave Cannon"),
        jumpAt(79.1f, 83.9f),
        rocketPassed("Cave Cannon"),
        jumpAt(84.2f, 91.0f),                           // onto the pedestal, past the cannon, out
        runTo(100.4f),                                  // the second checkpoint, health
        rocketPassed("Bridge Cannon"),
        jumpAt(103.6f, 106.4f),                         // the first gap
        rocketPassed("Bridge Cannon"),
        jumpAt(107.6f, 110.0f),                         // the second
        rocketPassed("Bridge Cannon"),
        jumpAt(111.8f, 120.2f),                         // onto the pedestal, well behind the cannon
        runTo(120.2f),
    });
    add(afterTheSeed("Pitcher 3/Pitcher/Seed"));
    add({
        jumpWhen("over the last pitcher", [](const View& v) { return xOf(v, "Pitcher 3") - v.hero.x < 2.8f; }, 132.0f),
        finish(),
    });
    return s;
}

// ---- Level 10 -----------------------------------------------------------------------------

std::vector<Step> level10(bool blue) {
    std::vector<Step> s = {
        runTo(9.2f),
        jumpAt(9.2f, 11.0f),                            // the steps by the hall's door
    };
    auto add = [&s](std::vector<Step> more) { s.insert(s.end(), more.begin(), more.end()); };
    if (blue) {
        add({jumpAt(11.0f, 12.6f),
             jumpAt(13.4f, 17.0f),                      // up onto the hall's roof
             runTo(30.0f)});
        add(underTheCrusher("Roof Crusher", 6.0f, 35.0f));
        add({blueFinish(1)});
        return s;
    }
    add({jumpAt(11.0f, 14.8f),                          // over the steps, down to the door
         runTo(24.5f)});
    add(underTheCrusher("Hall Crusher", 0.0f, 29.5f));
    add({runTo(41.6f),
         jumpAt(41.6f, 47.0f),                          // the pit
         runTo(51.0f),
         jumpAt(50.9f, 52.8f),                          // onto the terrace
         waitFor("the tiger turns", [](const View& v) { return xOf(v, "Tiger 1/Tiger") > 59.8f; }),
         jumpWhen("stomp the tiger", [](const View& v) { return xOf(v, "Tiger 1/Tiger") - v.hero.x < 4.6f; }, 63.0f),
         runTo(69.6f)});                                // health, the cave, the checkpoint
    add(underTheCrusher("Cave Crusher 1", 0.0f, 74.25f));
    add(underTheCrusher("Cave Crusher 2", 0.0f, 79.0f));
    add({kickSaber("Sabertooth 1"),
         runTo(95.2f),
         jumpAt(95.2f, 97.2f),                          // the block under the paper's ledge
         jumpAt(97.4f, 101.0f),                         // the ledge: the story paper
         runTo(106.0f),                                 // out of the cave, the checkpoint, health
         runTo(112.2f)});
    add(underTheCrusher("Road Crusher", 0.0f, 117.0f));
    add(afterTheSeed("Pitcher 1/Pitcher/Seed"));
    add({jumpWhen("over the pitcher", [](const View& v) { return xOf(v, "Pitcher 1") - v.hero.x < 2.8f; }, 129.0f),
         waitFor("the tiger comes", [](const View& v) { return xOf(v, "Tiger 2/Tiger") < 136.0f; }),
         jumpWhen("stomp the last tiger", [](const View& v) { return xOf(v, "Tiger 2/Tiger") - v.hero.x < 4.6f; }, 142.0f),
         finish()});
    return s;
}

// ---- Level 11 -----------------------------------------------------------------------------

std::vector<Step> level11(bool blue) {
    std::vector<Step> s = {
        runTo(9.0f),
        waitFor("the tiger walks away", [](const View& v) { return xOf(v, "Tiger 1/Tiger") > 19.0f; }),
        jumpWhen("stomp the tiger", [](const View& v) { return xOf(v, "Tiger 1/Tiger") - v.hero.x < 4.6f; }, 22.0f),
        runTo(22.5f),
    };
    auto add = [&s](std::vector<Step> more) { s.insert(s.end(), more.begin(), more.end()); };
    add(underTheCrusher("Crusher 1", 0.0f, 28.0f));
    if (blue) {
        add({runTo(30.95f),                             // off the edge, down onto the pit's ledge
             waitFor("down on the ledge", [](const View& v) { return v.grounded && v.hero.y < -1.5f; }),
             blueFinish(1)});
        return s;
    }
    add({runTo(29.6f),
         jumpAt(29.6f, 38.5f),                          // the pit; into the cave, the checkpoint
         kickSaber("Sabertooth 1"),
         runTo(51.0f)});
    add(underTheCrusher("Cave Crusher 1", 0.0f, 55.0f));
    add(underTheCrusher("Cave Crusher 2", 0.0f, 59.4f));
    add({jumpAt(59.4f, 65.6f),                          // the second pit, health
         runTo(65.6f),
         rocketPassed("Cannon"),                        // it bursts on the first block ...
         pause("the burst fades", 0.8),
         jumpAt(65.8f, 70.9f),                          // ... then over it into a trench
         rocketPassed("Cannon"),
         jumpAt(71.1f, 75.9f),
         rocketPassed("Cannon"),
         jumpAt(76.1f, 80.9f),
         rocketPassed("Cannon"),
         jumpAt(81.1f, 92.5f),                          // over the pedestal, the second checkpoint
         runTo(97.0f),
         jumpAt(97.0f, 99.5f),                          // the block, the planks over the snails
         runTo(112.6f)});
    add(afterTheSeed("Pitcher Pair/Pitcher 1/Seed"));  // watched from the planks' end, over the seeds
    add({runTo(113.6f),                                 // down off the planks' end
         jumpWhen("over the first of the pair", [](const View& v) { return xOf(v, "Pitcher Pair/Pitcher 1") - v.hero.x < 2.4f; },
                  120.5f),
         jumpAt(120.4f, 126.0f),                        // and over the second
         runTo(134.0f),
         kickSaber("Sabertooth 2"),
         runTo(149.4f),
         jumpAt(149.4f, 151.0f),
         jumpAt(151.2f, 153.0f),
         waitFor("the last tiger comes", [](const View& v) { return xOf(v, "Tiger 2/Tiger") < 161.0f; }),
         jumpWhen("stomp the last tiger", [](const View& v) { return xOf(v, "Tiger 2/Tiger") - v.hero.x < 4.4f; }, 166.0f),
         finish()});
    return s;
}

const std::map<int, LevelScript> kLevels = {
    {7, level7},
    {8, level8},
    {9, level9},
    {10, level10},
    {11, level11},
};

}  // namespace

int main(int argc, char** argv) { return autopilot::recordLevelRun("ruins_autopilot", argc, argv, kLevels); }
