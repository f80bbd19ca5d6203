// Records the replays of the boss arenas: a win, and a win after one death.
// Usage: boss_autopilot Level6|Level12|Level22|Level26 win|death OUTPUT.replay [--content-dir DIR]
//
// The pilot plays as a careful player would. Against the bomb carrier it keeps clear of the
// carrier and of falling bombs while the shield is up, and jumps into it from below once the
// shield is down. Against the stone thrower it waits at a spot facing the thrower, steps back
// from every red stone, and kicks each blue one back. Against the snow beast it keeps out from
// under every icicle the row lets go, and once the purple one is stuck in the floor walks up to it
// from the left and kicks it into the beast. Against the villain it waits, while the
// boxes are up, for the slots the attack's pattern leaves free and stands in the nearest, never
// crossing a box that lies on the floor; once a round's boxes have shattered it runs at the
// villain and touches it, and goes back among the slots while the villain blinks. For the death
// run it first walks into harm until the life is lost (against the villain, in its third round),
// then fights from the respawn.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "bosses/BossController.h"
#include "bosses/Boss3Controller.h"
#include "bosses/BoxController.h"
#include "bosses/PurpleIcicleSript.h"
#include "bosses/VillainController.h"
#include "bosses/boxHurtPlayer.h"
#include "enemies/Bomb.h"
#include "flow/LevelClear.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Numbers.h"
#include "platform/physics/Body.h"

using namespace autopilot;

namespace {

BossController* boss(const View& v) { return v.engine.findFirst<BossController>(true); }

bool heroDown(const View& v) {
    PlayerController* p = PlayerController::instance;
    return !p || !p->node().activeInHierarchy() || v.health <= 0;
}

// Free projectiles: bombs and stones no longer held by the boss.
std::vector<eng::Node*> freeProjectiles(const View& v) {
    std::vector<eng::Node*> out;
    for (Bomb* b : v.engine.findAll<Bomb>())
        if (!b->node().parent() && !b->node().destroyed()) out.push_back(&b->node());
    return out;
}

// The nearest burst still burning, as its x (or a far value when there is none).
float nearestBurst(const View& v) {
    float best = 1e9f;
    for (eng::Node* n : v.engine.roots())
        if (n->name == "Explosion" && std::fabs(n->position().x - v.hero.x) < std::fabs(best - v.hero.x)) best = n->position().x;
    return best;
}

Boss3Controller* beast(const View& v) { return v.engine.findFirst<Boss3Controller>(true); }

bool won(const View& v) {
    if (Boss3Controller* j = beast(v)) return Timer::stop && j->healthCount <= 0 && v.clock > 5;
    BossController* b = boss(v);
    return Timer::stop && b && b->healthCount <= 0 && v.clock > 5;
}

// One line a second of what the fight looks like, to tune a script by.
void trace(const View& v) {
    static int lastSecond = -1, lastHealth = -1;
    if (std::getenv("BOSS_AUTOPILOT_TRACE") && v.health < lastHealth) {
        std::printf("  hurt at %.2f s, hero %.2f %.2f:", v.clock, v.hero.x, v.hero.y);
        for (Bomb* b : v.engine.findAll<Bomb>())
            std::printf(" [%s %s %.2f %.2f%s]", b->node().name.c_str(), b->node().tag.c_str(), b->node().position().x,
                        b->node().position().y, b->node().parent() ? " held" : "");
        std::printf("\n");
    }
    lastHealth = v.health;
    int second = int(v.clock);
    if (second == lastSecond || !std::getenv("BOSS_AUTOPILOT_TRACE")) return;
    lastSecond = second;
    BossController* b = boss(v);
    if (!b) return;
    std::printf("  %3d s  hero x %5.2f y %5.2f health %d  boss x %5.2f y %5.2f health %d shield %d dontHurt %d\n", second,
                v.hero.x, v.hero.y, v.health, b->node().position().x, b->node().position().y, b->healthCount,
                b->Shield && b->Shield->activeSelf(), b->dontHurt);
}

// ---- the bomb carrier ----------------------------------------------------------------------

constexpr float kSafeGap = 3.0f;    // units kept from the carrier while it cannot be hurt
constexpr float kBombDodge = 1.9f;  // a falling bomb this near in x is stepped away from
constexpr float kArenaLeft = 2.6f, kArenaRight = 23.4f;

float towards(float from, float to, float dead = 0.15f) {
    if (to > from + dead) return 1;
    if (to < from - dead) return -1;
    return 0;
}

Controls fightCarrier(const View& v) {
    trace(v);
    BossController* b = boss(v);
    if (!b || !b->node().activeInHierarchy() || heroDown(v)) return {};
    float bx = b->node().position().x;
    bool open = !b->Shield->activeSelf() && !b->dontHurt && !b->attacked;
    float target = v.hero.x;
    // Bombs first: nothing is worth standing under one.
    for (eng::Node* bomb : freeProjectiles(v)) {
        eng::Vec3 p = bomb->position();
        if (p.y > v.hero.y + 0.3f && std::fabs(p.x - v.hero.x) < kBombDodge) {
            float away = p.x > v.hero.x ? -1.0f : 1.0f;
            if (v.hero.x + away * 2 < kArenaLeft || v.hero.x + away * 2 > kArenaRight) away = -away;
            return {away, false, false};
        }
    }
    // Open: run at it and jump when close, so that the hero meets its side rather than its belly.
    if (open) {
        float dx = bx - v.hero.x;
        bool close = std::fabs(dx) < 2.3f;
        return {dx > 0 ? 1.0f : -1.0f, close && v.grounded, false};
    }
    if (std::fabs(bx - v.hero.x) < kSafeGap) target = bx > v.hero.x ? bx - kSafeGap - 0.5f : bx + kSafeGap + 0.5f;
    if (target < kArenaLeft) target = bx + kSafeGap + 0.5f;
    if (target > kArenaRight) target = bx - kSafeGap - 0.5f;
    return {towards(v.hero.x, target, 0.4f), false, false};
}

// Jumps into the shielded carrier from below until the life is gone.
Controls bumpCarrier(const View& v) {
    BossController* b = boss(v);
    if (!b || heroDown(v)) return {};
    float bx = b->node().position().x;
    bool under = std::fabs(bx - v.hero.x) < 0.7f;
    return {towards(v.hero.x, bx), under && v.grounded, false};
}

// ---- the stone thrower ---------------------------------------------------------------------

constexpr float kHome = 8.5f;        // where the pilot waits, facing the thrower
constexpr float kDodgeTo = 5.5f;     // where it steps back to from a red stone
constexpr float kKickReach = 1.7f;   // distance to a blue stone at which the kick goes off

Controls fightThrower(const View& v, bool wantHurt) {
    trace(v);
    if (heroDown(v)) return {};
    eng::Node* red = nullptr;
    eng::Node* blue = nullptr;
    for (eng::Node* s : freeProjectiles(v)) {
        if (s->position().x < v.hero.x - 0.5f) continue;  // already past
        if (s->tag == "PurpleStone" && s->name != "ReboundStone") blue = s;
        else if (s->tag == "RedStone") red = s;
    }
    if (blue) {
        eng::Vec3 d = blue->position() - v.hero;
        float dist = std::sqrt(d.x * d.x + (d.y - 0.8f) * (d.y - 0.8f));
        return {0, false, !wantHurt && dist < kKickReach};
    }
    if (red && !wantHurt) return {towards(v.hero.x, kDodgeTo, 0.2f), false, false};
    // Back to the waiting spot, but not through the fire of a stone that just burst there.
    float burst = nearestBurst(v);
    if (!wantHurt && std::fabs(burst - kHome) < 2.2f && v.hero.x < kHome) return {towards(v.hero.x, std::min(kHome, burst - 2.2f), 0.2f), false, false};
    return {towards(v.hero.x, kHome, 0.2f), false, false};
}

// ---- the snow beast -------------------------------------------------------------------------

constexpr float kIceLeft = 4.2f, kIceRight = 15.6f;  // where the pilot may stand under the row
constexpr float kIceHome = 10.0f;
constexpr float kUnder = 1.15f;        // an icicle this near in x is one to step away from
constexpr float kKickFrom = 0.9f;      // stands this far left of a stuck purple icicle to kick it

struct Ice {
    std::vector<float> falling;  // x of every icicle let go (shaking or falling)
    eng::Node* stuck = nullptr;  // the purple icicle waiting in the floor
};

Ice iceNow(const View& v) {
    Ice out;
    for (PurpleIcicleSript* p : v.engine.findAll<PurpleIcicleSript>()) {
        eng::Node& n = p->node();
        if (!p->shouldFall || n.destroyed() || n.name == "ReboundStone") continue;
        eng::Body* b = p->rigidbody.get();
        bool resting = b && b->gravityScale() == 0 && !n.parent() && n.position().y < 2;
        if (p->purple && resting) out.stuck = &n;
        else out.falling.push_back(n.position().x);
    }
    return out;
}

// Where to stand clear of every icicle coming down, nearest to `want`.
float clearSpot(const Ice& ice, float want) {
    float best = want, bestCost = 1e9f;
    for (float x = kIceLeft; x <= kIceRight + 1e-3f; x += 0.25f) {
        bool safe = true;
        for (float f : ice.falling)
            if (std::fabs(f - x) < kUnder + 0.25f) safe = false;
        if (!safe) continue;
        float cost = std::fabs(x - want);
        if (cost < bestCost) bestCost = cost, best = x;
    }
    return best;
}

Controls fightBeast(const View& v) {
    if (heroDown(v)) return {};
    Ice ice = iceNow(v);
    PlayerController* p = PlayerController::instance;
    bool danger = false;
    for (float f : ice.falling)
        if (std::fabs(f - v.hero.x) < kUnder) danger = true;
    if (ice.stuck && !danger) {
        float ix = ice.stuck->position().x, at = ix - kKickFrom;
        bool clearPath = true;
        for (float f : ice.falling)
            if (std::fabs(f - at) < kUnder) clearPath = false;
        if (clearPath) {
            // Overshot (the body would touch it): back off to the left and come again.
            if (v.hero.x > ix - 0.7f) return {-1, false, false};
            if (std::fabs(v.hero.x - at) < 0.2f && p && p->facingRight() && v.grounded) return {0, false, true};
            if (std::fabs(v.hero.x - at) < 0.2f && p && !p->facingRight()) return {-1, false, false};
            return {towards(v.hero.x, at, 0.1f), false, false};
        }
    }
    float want = danger || ice.falling.empty() ? kIceHome : v.hero.x;
    if (ice.stuck) want = ice.stuck->position().x - kKickFrom - 1.5f;
    float spot = clearSpot(ice, danger ? v.hero.x : want);
    return {towards(v.hero.x, spot, 0.15f), false, false};
}

// Stands under the icicles as they come down until the life is gone.
Controls standUnderIce(const View& v) {
    if (heroDown(v)) return {};
    Ice ice = iceNow(v);
    if (ice.falling.empty()) return {towards(v.hero.x, kIceHome, 0.2f), false, false};
    return {towards(v.hero.x, ice.falling.front(), 0.1f), false, false};
}


// ---- the villain and its boxes -----------------------------------------------------------------

VillainController* villain(const View& v) { return v.engine.findFirst<VillainController>(true); }

bool villainBeaten(const View& v) {
    VillainController* b = villain(v);
    return Timer::stop && b && b->healthCount <= 0 && v.clock > 5;
}

// The slots (0-based) the current attack's pattern fills.
std::vector<int> takenSlots(const BoxController& boxes) {
    const std::vector<std::string>& patterns = boxes.patternsOf(boxes.Round);
    int attack = boxes.cAttack - (boxes.onceFall ? 1 : 0);
    std::vector<int> out;
    if (attack < 0 || attack >= int(patterns.size())) return out;
    const std::string& p = patterns[size_t(attack)];
    for (size_t from = 0; from <= p.size();) {
        size_t comma = p.find(',', from);
        out.push_back(std::atoi(p.substr(from, comma - from).c_str()) - 1);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// Where the pilot stands: the middle of the free slot nearest to it, short of the villain.
float freeSpot(const View& v, const BoxController& boxes) {
    std::vector<int> taken = takenSlots(boxes);
    float best = v.hero.x, bestDistance = 1e9f;
    for (int k = 0; k < boxes.totalPositions; ++k) {  // the last slot stands at the villain's feet
        if (std::find(taken.begin(), taken.end(), k) != taken.end()) continue;
        float x = boxes.slotX(k), d = std::fabs(x - v.hero.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = x;
        }
    }
    return best;
}

// A box in the hero's way toward `target`: one low enough to touch, between the two. Even a
// harmless one: pressed against, it hurts the moment the attack lights it up.
bool boxInTheWay(const View& v, float target) {
    for (boxHurtPlayer* b : v.engine.findAll<boxHurtPlayer>()) {
        eng::Vec3 p = b->node().position();
        if (p.y > 2.6f) continue;
        float lo = std::min(v.hero.x, target) - 1.2f, hi = std::max(v.hero.x, target) + 1.2f;
        if (p.x > lo && p.x < hi && std::fabs(p.x - v.hero.x) > 0.2f) return true;
    }
    return false;
}

void traceVillain(const View& v) {
    static int lastSecond = -1;
    int second = int(v.clock);
    if (second == lastSecond || !std::getenv("BOSS_AUTOPILOT_TRACE")) return;
    lastSecond = second;
    VillainController* b = villain(v);
    if (!b || !b->boxController) return;
    BoxController& bx = *b->boxController;
    std::printf("  %3d s  hero x %5.2f y %5.2f health %d  villain %d round %d attacking %d hurt %d  boxes attack %d/%zu up %d "
                "shuffle %d settle %d drop %d stop %d\n",
                second, v.hero.x, v.hero.y, v.health, b->healthCount, b->round, b->attackinig, b->hurt, bx.cAttack,
                bx.patternsOf(bx.Round).size(), bx.monitor, bx.mmoveRandom, bx.moveNow, bx.onceFall, bx.stopAttack);
}

Controls fightVillain(const View& v, bool wantHurt) {
    traceVillain(v);
    VillainController* b = villain(v);
    if (!b || !b->node().activeInHierarchy() || heroDown(v) || !b->boxController) return {};
    BoxController& boxes = *b->boxController;
    float vx = b->node().position().x;
    if (wantHurt) return {towards(v.hero.x, vx, 0.1f), false, false};
    // Open: the round's boxes have shattered and the villain stands still; walk into it.
    bool boxesGone = v.engine.findAll<boxHurtPlayer>().empty();
    if (!b->attackinig && !b->hurt && b->healthCount > 0 && boxesGone) return {towards(v.hero.x, vx, 0.1f), false, false};
    if (!b->attackinig && !b->hurt) return {};  // before the first attack: the boxes still lie about
    // Blinking, or attacking: among the slots, in the one the coming drop leaves free.
    float target = freeSpot(v, boxes);
    if (b->hurt) target = std::min(target, vx - 5.0f);
    if (boxInTheWay(v, target)) return {};
    return {towards(v.hero.x, target, 0.12f), false, false};
}

std::vector<Step> script(const std::string& level, const std::string& mode) {
    std::vector<Step> s;
    if (level == "Level22") {
        if (mode == "death") {
            s.push_back({"stand under the icicles", standUnderIce, [](const View& v) { return v.clock > 1 && heroDown(v); }, 90});
            s.push_back(standUntil("back at the start", [](const View& v) { return !heroDown(v) && v.grounded && v.health > 0; }));
        }
        s.push_back({"beat the snow beast", fightBeast, won, 240});
        return s;
    }
    if (level == "Level26") {
        if (mode == "death") {
            s.push_back({"into the third round", [](const View& v) { return fightVillain(v, false); },
                         [](const View& v) {
                             VillainController* b = villain(v);
                             return b && b->round >= 3 && b->attackinig;
                         },
                         200});
            s.push_back({"walk into the attacking villain", [](const View& v) { return fightVillain(v, true); },
                         [](const View& v) { return v.clock > 1 && heroDown(v); }, 60});
            s.push_back(standUntil("back at the start", [](const View& v) { return !heroDown(v) && v.grounded && v.health > 0; }));
        }
        s.push_back({"beat the villain", [](const View& v) { return fightVillain(v, false); }, villainBeaten, 400});
        return s;
    }
    bool carrier = level == "Level6";
    if (mode == "death") {
        auto lost = [](const View& v) { return v.clock > 1 && heroDown(v); };
        if (carrier) s.push_back({"bump into the shielded carrier", bumpCarrier, lost, 40});
        else s.push_back({"stand in the stones' way", [](const View& v) { return fightThrower(v, true); }, lost, 60});
        s.push_back(standUntil("back at the start", [](const View& v) {
            return !heroDown(v) && v.grounded && v.health > 0;
        }));
    }
    if (carrier) s.push_back({"beat the carrier", fightCarrier, won, 240});
    else s.push_back({"beat the thrower", [](const View& v) { return fightThrower(v, false); }, won, 240});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: boss_autopilot Level6|Level12|Level22|Level26 win|death OUTPUT.replay [--content-dir DIR]\n");
        return 2;
    }
    std::string level = argv[1], mode = argv[2];
    if ((level != "Level6" && level != "Level12" && level != "Level22" && level != "Level26") || (mode != "win" && mode != "death")) {
        std::fprintf(stderr, "boss_autopilot: no script for %s %s\n", level.c_str(), mode.c_str());
        return 2;
    }
    eng::useInvariantLocale();
    eng::EngineConfig cfg;
    cfg.contentDir = argc >= 6 ? argv[5] : LR_SOURCE_DIR "/content";
    cfg.dataDir = "/tmp/leafrunner-boss-autopilot";
    std::filesystem::remove_all(cfg.dataDir);
    cfg.headless = true;
    cfg.mute = true;
    cfg.recordPath = argv[3];
    eng::Engine engine(cfg);
    if (!engine.loadSceneNow(level)) return 1;

    Result r = play(engine, script(level, mode), 60 * 600);
    // Stand still while the results come up, so that the replay covers them.
    if (r.finished) {
        for (int i = 0; i < 360; ++i) engine.frame(cfg.frameTime);
        r.frames += 360;
    }
    std::printf("%s after %d frames (%.2f s)%s%s\n", r.finished ? "won" : "stopped", r.frames, r.frames / 60.0,
                r.failedStep.empty() ? "" : ": gave up at ", r.failedStep.c_str());
    return r.finished ? 0 : 1;
}
