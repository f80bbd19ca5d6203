// Records the replays of the snow-peak levels: for each level a clean run that takes the better
// line through the fruit and finishes, and a run that finds the secret blue-star exit.
// Usage: snow_autopilot LEVEL clean|blue OUTPUT.replay [--content-dir DIR]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Autopilot.h"
#include "enemies/Crush.h"
#include "enemies/EnemyController.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Engine.h"

using namespace autopilot;

namespace {

// Ride a slide and jump off it once past x: on the ice the controls do nothing, but a jump does.
Step jumpOffSlideAt(float x) {
    auto jumped = std::make_shared<bool>(false);
    return {"jump off the slide at " + std::to_string(x),
            [x, jumped](const View& v) {
                Controls c{1, false, false};
                if (!*jumped && v.hero.x >= x && v.grounded) c.jump = *jumped = true;
                return c;
            },
            [jumped](const View& v) { return *jumped && v.grounded && v.velocity.y <= 0.05f; }};
}

// The height of a crusher's block over its low point `ahead` seconds from now, if it keeps its
// rhythm: a slam at its fast speed, then the slow rise to the top, then the next slam.
float crusherHeight(const View& v, const std::string& name, float ahead) {
    eng::Node* n = v.engine.find(name, true);
    Crush* c = n ? n->get<Crush>() : nullptr;
    if (!c || !c->objectToMove || !c->startPoint || !c->endPoint) return 0;
    const float low = c->startPoint->position().y, span = c->endPoint->position().y - low;
    float h = c->objectToMove->position().y - low, t = ahead;
    bool slamming = c->slamming();
    for (int guard = 0; guard < 64; ++guard) {
        const float speed = slamming ? c->moveSpeedUp : c->moveSpeedDown;
        const float left = (slamming ? h : span - h) / speed;
        if (t <= left) return slamming ? h - t * speed : h + t * speed;
        t -= left;
        h = slamming ? 0 : span;
        slamming = !slamming;
    }
    return 0;
}

// The block must stand this far over its low point for the hero to pass under it unhurt.
constexpr float kClearHeight = 1.45f;

struct Pass {
    std::string crusher;
    float from, to;  // seconds from now that the hero spends under it
    float clear = kClearHeight;  // over a slope the hero comes at the block higher up
};

// Stand until every crusher ahead will be high over the way while the hero runs under it.
Step waitClear(const std::string& what, std::vector<Pass> passes) {
    return standUntil("wait for " + what, [=](const View& v) {
        for (const Pass& p : passes)
            for (float t = p.from; t <= p.to + 1e-3f; t += 0.05f)
                if (crusherHeight(v, p.crusher, t) < p.clear) return false;
        return v.clock > 0.5;
    }, 15);
}

// With SNOW_TRACE set, print every frame the hero spends under a crusher (tuning the waits).
Step traced(Step s) {
    if (!std::getenv("SNOW_TRACE")) return s;
    auto act = s.act;
    s.act = [act](const View& v) {
        for (Crush* c : v.engine.findAll<Crush>()) {
            float dx = v.hero.x - c->node().position().x;
            if (dx > -1.2f && dx < 1.2f)
                std::printf("    %.3f  x %.2f  %s  dx %.2f  h %.2f\n", v.clock, v.hero.x, c->node().name.c_str(), dx,
                            crusherHeight(v, c->node().name, 0));
        }
        if (PlayerController::instance && PlayerController::instance->isHurt())
            std::printf("    %.3f  x %.2f  HURT\n", v.clock, v.hero.x);
        return act(v);
    };
    return s;
}

// ---- Level 18 -----------------------------------------------------------------------------

std::vector<Step> level18(bool blue) {
    std::vector<Step> s = {
        runTo(24.0f),                                   // under the first icicles at a run
        jumpAt(38.6f),                                  // up the steps ...
        jumpAt(42.4f),
        runTo(58.5f),                                   // ... and down the first slide
        jumpAt(64.6f),                                  // up again, past the health
        jumpAt(68.6f),
        jumpAt(74.6f),
        runTo(80.5f),
        jumpOffSlideAt(85.4f),                          // off the slide's end over the gap
        runTo(106.5f),                                  // the checkpoint
        jumpAt(108.4f),                                 // the stepping blocks under the icicles
        jumpAt(115.0f),
        jumpAt(122.0f),
        runTo(148.0f),                                  // the gallery of icicles at a run
        jumpAt(148.6f),                                 // up to the third slide ...
        jumpAt(151.6f),
        runTo(158.5f),
        jumpAt(175.2f),                                 // ... and over the pit after it
        jumpAt(192.6f),                                 // the climb, the second checkpoint
        jumpAt(195.6f),
        jumpAt(198.6f),
    };
    std::vector<Step> rest;
    if (blue)
        rest = {
            jumpAt(203.2f, 207.5f),                     // up over the slides
            jumpAt(208.3f, 214.0f),                     // the paper's ledge
            jumpAt(215.3f, 220.5f),                     // the gate's ledge
            blueFinish(1),
        };
    else
        rest = {
            runTo(222.0f),                              // two slides in a row
            finish(),
        };
    s.insert(s.end(), rest.begin(), rest.end());
    for (Step& step : s) step = traced(step);
    return s;
}

// ---- Level 19 -----------------------------------------------------------------------------

std::vector<Step> level19(bool blue) {
    std::vector<Step> s = {
        runTo(14.0f),
        waitClear("Crusher 1", {{"Crusher 1", 0.55f, 1.0f}}),
        jumpAt(28.6f),                                  // past the crusher, up the steps
        jumpAt(32.6f),
    };
    if (blue)
        s.insert(s.end(), {
            jumpAt(34.0f, 35.5f),                       // onto the boulder ...
            jumpAt(35.6f, 38.6f),                       // ... up to the paper's ledge
            runTo(43.0f),                               // off its end, down to the slide's top
        });
    else
        s.insert(s.end(), {
            jumpAt(34.4f, 36.6f),                       // over the boulder
            runTo(43.0f),
        });
    std::vector<Step> rest = {
        waitClear("Crusher 2", {{"Crusher 2", 0.45f, 0.8f}}),   // no stopping on the slide
        runTo(57.0f),
        waitClear("Crusher 3", {{"Crusher 3", 0.2f, 0.55f}}),
        runTo(61.0f),                                   // between the two
        waitClear("Crusher 4", {{"Crusher 4", 0.2f, 0.55f}}),
        jumpAt(68.6f),                                  // up to the slide over the gap
        jumpAt(72.6f),
        jumpAt(76.6f),
        runTo(82.5f),
        jumpOffSlideAt(88.5f),
        runTo(109.5f),                                  // the checkpoint, health
        waitClear("Crusher 5", {{"Crusher 5", 0.2f, 0.6f}}),
        jumpAt(118.6f),                                 // on through the icicles, up the climb
        jumpAt(121.6f),
        jumpAt(124.6f),
        runTo(129.0f),
        waitClear("the two crushers on the slide", {{"Crusher 6", 0.65f, 0.95f}, {"Crusher 7", 1.1f, 1.35f}}),
        runTo(152.0f),                                  // the checkpoint, health
        waitClear("the second pair", {{"Crusher 8", 0.2f, 0.55f}, {"Crusher 9", 0.6f, 1.0f}}),
        jumpAt(164.6f),                                 // through the icicles, up to the slide ...
        jumpAt(167.6f),
        jumpAt(170.6f),
        runTo(175.0f),
        waitClear("Crusher 11", {{"Crusher 11", 0.45f, 0.8f}}),
        jumpAt(189.4f),                                 // ... and over the gap after it
        jumpAt(198.6f),                                 // up to the last slide
        jumpAt(201.6f),
        jumpAt(204.6f),
    };
    s.insert(s.end(), rest.begin(), rest.end());
    if (blue)
        s.insert(s.end(), {
            runTo(210.5f),
            jumpOffSlideAt(217.0f),                     // off its end onto the secret ledge
            blueFinish(1),
        });
    else
        s.insert(s.end(), {
            runTo(238.0f),                              // down onto the flat
            waitClear("Crusher 10", {{"Crusher 10", 0.7f, 1.1f}}),
            finish(),
        });
    for (Step& step : s) step = traced(step);
    return s;
}

// ---- Levels 20 and 21 ---------------------------------------------------------------------

Step jumpLeftAt(float x, float stopAt) {
    return jumpWhen("jump left at " + std::to_string(x), [x](const View& v) { return v.hero.x <= x; }, stopAt, -1);
}

// Run at an enemy and jump once it is within reach ahead, onto it or over it.
Step jumpAtEnemy(const std::string& body, float reach, float stopAt) {
    return jumpWhen("jump at " + body, [=](const View& v) { return v.at(body).x - v.hero.x < reach; }, stopAt);
}

// A sabertooth ahead: walk at it while it comes this way, and kick it from the front as it
// closes in.
Step kickSaber(const std::string& path) {
    auto kicked = std::make_shared<int>(0);
    auto comingLeft = [path](const View& v) {
        eng::Node* n = v.engine.find(path + "/Sabertooth", true);
        EnemyController* e = n ? n->get<EnemyController>() : nullptr;
        return e && !e->movingRight;
    };
    return {"kick " + path,
            [=](const View& v) {
                float d = v.at(path + "/Sabertooth").x - v.hero.x;
                Controls c{0, false, false};
                if (*kicked == 0 && d > 0 && d < 1.55f && v.grounded && comingLeft(v)) c.kick = true;
                else if (*kicked == 0 && comingLeft(v) && d > 2.2f) c.horizontal = 1;
                if (c.kick || *kicked > 0) ++*kicked;
                return c;
            },
            [kicked](const View&) { return *kicked > 20; }};
}

// Come to a stop where the slide has carried the hero: off the ice the controls take over at once.
Step stopOnTheFlat() {
    return {"stop on the flat", [](const View&) { return Controls{0, false, false}; },
            [](const View& v) { return v.grounded && std::fabs(v.velocity.x) < 0.01f; }};
}

// Jump at x running in direction dir and keep going: the gate takes the hero in the air.
Step jumpIntoTheGate(float x, float dir) {
    auto jumped = std::make_shared<bool>(false);
    return {"jump into the blue-star gate",
            [=](const View& v) {
                Controls c{dir, false, false};
                if (!*jumped && v.grounded && (dir > 0 ? v.hero.x >= x : v.hero.x <= x)) c.jump = *jumped = true;
                return c;
            },
            [](const View& v) { return Timer::stop && v.clock > 5; }, 20};
}

// The icicles are set off only ahead of where the run stands still, so however their shakes fall
// the hero is past them: each wait stands before an icicle volume or past its last icicle.
std::vector<Step> level20(bool blue) {
    std::vector<Step> s = {
        jumpAtEnemy("Walker 1/Beetle", 2.8f, 21.0f),
        standUntil("the second walker comes", [](const View& v) {
            float x = v.at("Walker 2/Beetle").x;
            return x > 33.0f && x < 34.0f;
        }),
        jumpAtEnemy("Walker 2/Beetle", 2.8f, 40.0f),          // on through the first icicles
        jumpAt(41.0f, 43.5f),                           // health, up the steps
        jumpAt(43.6f, 48.0f),
        waitClear("the crusher over the slide", {{"Slide Crusher", 0.95f, 1.25f, 2.0f}}),
        runTo(66.2f),                                   // down the slide under it
        waitClear("Ice Crusher 1", {{"Ice Crusher 1", 0.1f, 0.5f}}),
        runTo(70.5f),                                   // between the two on the ice
        waitClear("Ice Crusher 2", {{"Ice Crusher 2", 0.2f, 0.65f}}),
        runTo(83.0f),                                   // the checkpoint
        jumpAtEnemy("Walker 3/Beetle", 2.8f, 95.0f),
        kickSaber("Sabertooth 1"),
        jumpAt(111.4f, 117.0f),                         // over the gap
        jumpAtEnemy("Walker 4/Beetle", 2.8f, 124.2f),
        waitClear("Ice Crusher 3", {{"Ice Crusher 3", 1.5f, 1.95f}}),
        runTo(140.0f),                                  // under the icicles and the crusher, health
    };
    if (blue)
        s.insert(s.end(), {
            jumpAt(144.4f, 147.0f),                     // onto the rock by the checkpoint
            jumpLeftAt(147.0f, 142.4f),                 // up to the paper's ledge
            jumpIntoTheGate(141.6f, -1),                // and on up into the gate
        });
    else
        s.insert(s.end(), {
            jumpAt(144.6f, 148.9f),                     // over the rock, up to the last slide
            jumpAt(149.0f, 152.0f),
            jumpAt(152.2f, 156.5f),
            jumpOffSlideAt(169.0f),                     // off its end over the gap
            finish(),
        });
    for (Step& step : s) step = traced(step);
    return s;
}

std::vector<Step> level21(bool blue) {
    std::vector<Step> s = {
        kickSaber("Sabertooth 1"),
        jumpAt(29.4f, 35.0f),                           // the stepping blocks under the icicles:
        jumpAt(35.6f, 41.0f),                           // land and jump on at once
        jumpAt(41.6f, 47.0f),
        jumpAt(47.6f, 53.0f),
        jumpAt(53.6f, 60.0f),
        jumpAt(71.4f, 74.0f),                           // health, the checkpoint, up the steps
        jumpAt(74.4f, 77.0f),
        jumpAt(77.4f, 81.0f),
        runTo(86.0f),
        waitClear("the crusher over the slide", {{"Slide Crusher", 1.2f, 1.5f, 2.0f}}),
        runTo(103.0f),                                  // down the slide under it
        stopOnTheFlat(),
        waitClear("the crushers on the ice", {{"Ice Crusher A", 0.5f, 1.0f}, {"Ice Crusher B", 1.85f, 2.3f}}),
        runTo(118.0f),                                  // under both and the icicles between them
        jumpAt(129.4f, 132.0f),                         // health, the checkpoint, up to the slide
    };
    if (blue) {
        s.insert(s.end(), {
            jumpAt(132.4f, 134.5f),
            jumpLeftAt(133.6f, 129.8f),                 // back up to the paper's ledge
            jumpIntoTheGate(128.6f, -1),                // and on up into the gate
        });
        for (Step& step : s) step = traced(step);
        return s;
    }
    s.insert(s.end(), {
        jumpAt(132.4f, 136.0f),
        jumpOffSlideAt(148.3f),                         // off its end over the gap
        kickSaber("Sabertooth 2"),
        jumpAt(184.6f, 188.5f),
        waitClear("the ledge's crusher", {{"Ledge Crusher", 0.35f, 0.8f}}),
        finish(),                                       // under it and on under the icicles
    });
    for (Step& step : s) step = traced(step);
    return s;
}

const std::map<int, LevelScript> kLevels = {
    {18, level18},
    {19, level19},
    {20, level20},
    {21, level21},
};

}  // namespace

int main(int argc, char** argv) { return autopilot::recordLevelRun("snow_autopilot", argc, argv, kLevels); }
