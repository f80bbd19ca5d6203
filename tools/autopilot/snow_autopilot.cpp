// Records the replays of the snow-peak levels: for each level a clean run that takes the better
// line through the fruit and finishes, and a run that finds the secret blue-star exit.
// Usage: snow_autopilot LEVEL clean|blue OUTPUT.replay [--content-dir DIR]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Autopilot.h"
#include "enemies/Crush.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Engine.h"

using namespace autopilot;

namespace {

Step finish() {
    return {"run to the finish", [](const View&) { return Controls{1, false, false}; },
            [](const View& v) { return Timer::stop && v.clock > 5; }, 40};
}

Step blueFinish(float dir) {
    return {"into the blue-star gate", [dir](const View&) { return Controls{dir, false, false}; },
            [](const View& v) { return Timer::stop && v.clock > 5; }, 20};
}

// Ride a slide and jump off it once past x: on the ice the controls do nothing, but a jump does.
Step jumpOffSlideAt(float x) {
    auto jumped = std::make_shared<bool>(false);
    return {"jump off the slide at " + std::to_string(x),
            [x, jumped](const View& v) {
                Controls c{1, false, false};
                if (!*jumped && v.hero.x >= x && v.grounded) c.jump = *jumped = true;
                return c;
            },
            [jumped](const View& v) { return *jumped && v.grounded && v.velocity.y <= 0.05f && v.hero.x > 0; }};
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
};

// Stand until every crusher ahead will be high over the way while the hero runs under it.
Step waitClear(const std::string& what, std::vector<Pass> passes) {
    return standUntil("wait for " + what, [=](const View& v) {
        for (const Pass& p : passes)
            for (float t = p.from; t <= p.to + 1e-3f; t += 0.05f)
                if (crusherHeight(v, p.crusher, t) < kClearHeight) return false;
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
        jumpAt(158.6f),                                 // up to the last slide
        jumpAt(161.6f),
        jumpAt(164.6f),
    };
    s.insert(s.end(), rest.begin(), rest.end());
    if (blue)
        s.insert(s.end(), {
            runTo(170.5f),
            jumpOffSlideAt(177.0f),                     // off its end onto the secret ledge
            blueFinish(1),
        });
    else
        s.insert(s.end(), {
            runTo(198.0f),                              // down onto the flat, under the icicles
            waitClear("Crusher 10", {{"Crusher 10", 0.7f, 1.1f}}),
            finish(),
        });
    for (Step& step : s) step = traced(step);
    return s;
}

const std::map<int, LevelScript> kLevels = {
    {18, level18},
    {19, level19},
};

}  // namespace

int main(int argc, char** argv) { return autopilot::recordLevelRun("snow_autopilot", argc, argv, kLevels); }
