// The cost of our physics layer: a level-sized world stepped through the engine (a whole
// headless frame of 0.02 s: physics-step hooks, pose sync, the solver, write-back, events)
// against the same world on bare Box2D with the same movers, in the same run. Each side alone
// shows its absolute cost; the interleaved pair gives the ratio, which the machine's drifting
// speed would otherwise swing between runs.
//
// The world: 300 ground tiles merged into three chain outlines, 40 dynamic crates and balls,
// 20 pickup triggers, 10 kinematic platforms shuttling back and forth.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Registry.h"

namespace {

constexpr int kStrips = 3, kTilesPerStrip = 100;
constexpr int kDynamic = 40, kTriggers = 20, kMovers = 10;
constexpr float kMoverSpeed = 2.0f;
constexpr int kMoverTurnSteps = 100;
constexpr int kSteps = 3000;  // one minute of play, the same for both runs
constexpr int kRoundSteps = 10;  // steps of each side per alternating round
constexpr double kTargetRatio = 1.15;  // the most our layer may cost over bare Box2D

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + long(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// ---- the level, described once for both worlds ----------------------------------------------

float stripX(int s) { return float(s) * (kTilesPerStrip + 10.0f); }
float tileTop(int i) { return 1.0f + float((i / 10) % 3); }

// The merged outline of one strip of tiles: tops at varying heights, one tile deep.
std::vector<b2Vec2> stripOutline(int s) {
    std::vector<b2Vec2> top, bottom;
    float x0 = stripX(s);
    for (int i = 0; i < kTilesPerStrip; ++i) {
        if (i == 0 || tileTop(i) != tileTop(i - 1)) {
            top.push_back({x0 + float(i), tileTop(i)});
            bottom.push_back({x0 + float(i), tileTop(i) - 1});
        }
        if (i == kTilesPerStrip - 1 || tileTop(i) != tileTop(i + 1)) {
            top.push_back({x0 + float(i + 1), tileTop(i)});
            bottom.push_back({x0 + float(i + 1), tileTop(i) - 1});
        }
    }
    // Counter-clockwise: along the bottom left to right, then the top right to left.
    std::vector<b2Vec2> loop(bottom.begin(), bottom.end());
    for (auto it = top.rbegin(); it != top.rend(); ++it) loop.push_back(*it);
    return loop;
}

b2Vec2 dynamicStart(int i) { return {stripX(i % kStrips) + 5.0f + float(i / kStrips) * 7.0f, 8.0f + float(i % 4)}; }
bool dynamicIsBall(int i) { return i % 2 == 1; }
b2Vec2 triggerPos(int i) {
    int s = i % kStrips, k = i / kStrips;
    float x = stripX(s) + 3.0f + float(k) * 13.0f;
    return {x + 0.5f, tileTop(int(x - stripX(s))) + 0.5f};
}
b2Vec2 moverStart(int i) { return {stripX(i % kStrips) + 10.0f + float(i / kStrips) * 25.0f, 5.0f}; }
float moverVelocity(int step, int i) { return ((step / kMoverTurnSteps + i) % 2 == 0) ? kMoverSpeed : -kMoverSpeed; }

// ---- the engine side --------------------------------------------------------------------------

struct Mover : eng::Component {
    int index = 0;
    int steps = 0;
    eng::Body* body = nullptr;
    void onStart() override { body = get<eng::Body>(); }
    void onPhysicsStep() override { body->setVelocity({moverVelocity(steps++, index), 0}); }
};
const eng::Registrar<Mover> kMoverType("BenchMover", [](eng::TypeBuilder<Mover>& t) { t.field("index", &Mover::index); });

// What a pickup or an enemy does with its events, at its cheapest.
struct Listener : eng::Component {
    int heard = 0;
    void onTriggerEnter(const eng::Contact&) override { ++heard; }
    void onTriggerStay(const eng::Contact&) override { ++heard; }
    void onTriggerExit(const eng::Contact&) override { ++heard; }
    void onContactBegin(const eng::Contact&) override { ++heard; }
    void onContactStay(const eng::Contact&) override { ++heard; }
    void onContactEnd(const eng::Contact&) override { ++heard; }
};
const eng::Registrar<Listener> kListenerType("BenchListener", nullptr);

nlohmann::json levelScene() {
    using nlohmann::json;
    json objects = json::array();
    json ground = {{"name", "Ground"}, {"layer", 8}, {"children", json::array()}};
    for (int s = 0; s < kStrips; ++s) {
        json pts = json::array();
        for (b2Vec2 p : stripOutline(s)) pts.push_back({p.x, p.y});
        ground["children"].push_back({{"name", "Strip" + std::to_string(s)},
                                      {"components", {{{"type", "ChainCollider"}, {"points", pts}, {"loop", true}}}}});
    }
    objects.push_back(ground);
    for (int i = 0; i < kDynamic; ++i) {
        b2Vec2 p = dynamicStart(i);
        json shape = dynamicIsBall(i) ? json{{"type", "CircleCollider"}, {"radius", 0.25}}
                                      : json{{"type", "BoxCollider"}, {"size", {0.5, 0.5}}};
        objects.push_back({{"name", "Thing" + std::to_string(i)},
                           {"position", {p.x, p.y}},
                           {"components", {{{"type", "Body"}, {"useAutoMass", true}}, shape, {{"type", "BenchListener"}}}}});
    }
    for (int i = 0; i < kTriggers; ++i) {
        b2Vec2 p = triggerPos(i);
        objects.push_back({{"name", "Pickup" + std::to_string(i)},
                           {"position", {p.x, p.y}},
                           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "BenchListener"}}}}});
    }
    for (int i = 0; i < kMovers; ++i) {
        b2Vec2 p = moverStart(i);
        objects.push_back({{"name", "Platform" + std::to_string(i)},
                           {"position", {p.x, p.y}},
                           {"components",
                            {{{"type", "Body"}, {"bodyType", "kinematic"}}, {{"type", "BoxCollider"}, {"size", {3, 0.3}}},
                             {{"type", "BenchMover"}, {"index", i}}}}});
    }
    return {{"objects", objects}};
}

// The level in the engine, stepped one headless frame of exactly one physics step at a time.
struct EngineLevel {
    eng::Engine engine;
    bool loaded = false;
    EngineLevel() : engine(config()) {
        loaded = engine.loadSceneFromJson(levelScene().dump(), "BenchLevel");
        if (loaded) engine.frame(0.001f);  // starts: the movers find their bodies
    }
    static eng::EngineConfig config() {
        eng::log::setEcho(false);
        eng::EngineConfig c;
        c.headless = true;
        c.mute = true;
        return c;
    }
    void step() { engine.frame(0.02f); }
    eng::PhysicsWorld& physics() { return *engine.service<eng::PhysicsWorld>(); }
};

void BM_EngineStep(benchmark::State& state) {
    EngineLevel level;
    if (!level.loaded) {
        state.SkipWithError(level.engine.lastContentError().c_str());
        return;
    }
    for (auto _ : state) level.step();
    state.counters["bodies"] = double(level.physics().bodyCount());
    state.counters["contacts"] = double(level.physics().contactCount());
    state.counters["awake"] = double(level.physics().awakeBodyCount());
}

// ---- the bare Box2D side ----------------------------------------------------------------------

struct CountingListener : b2ContactListener {
    int events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

// The same level on bare Box2D, with the same movers.
struct BareLevel {
    b2World world{{0.0f, -9.81f}};
    CountingListener listener;
    std::vector<b2Body*> movers;
    int steps = 0;

    BareLevel() {
        world.SetContactListener(&listener);
        for (int s = 0; s < kStrips; ++s) {
            b2BodyDef def;
            b2Body* b = world.CreateBody(&def);
            auto pts = stripOutline(s);
            b2ChainShape chain;
            chain.CreateLoop(pts.data(), int32(pts.size()));
            b->CreateFixture(&chain, 0.0f);
        }
        for (int i = 0; i < kDynamic; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = dynamicStart(i);
            def.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            b2CircleShape circle;
            circle.m_radius = 0.25f;
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.25f);
            fd.shape = dynamicIsBall(i) ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
        for (int i = 0; i < kTriggers; ++i) addBox(b2_staticBody, triggerPos(i), {0.5f, 0.5f}, true, 0.2f);
        for (int i = 0; i < kMovers; ++i)
            movers.push_back(addBox(b2_kinematicBody, moverStart(i), {1.5f, 0.15f}, false, 0.4f));
    }
    // A body with one box of half-extents half: a pickup's sensor or a moving platform.
    b2Body* addBox(b2BodyType type, b2Vec2 at, b2Vec2 half, bool sensor, float friction) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = sensor;
        fd.friction = friction;
        b->CreateFixture(&fd);
        return b;
    }
    void step() {
        for (int i = 0; i < kMovers; ++i) movers[size_t(i)]->SetLinearVelocity({moverVelocity(steps, i), 0});
        world.Step(0.02f, 8, 3);
        ++steps;
    }
    int contacts() {
        int n = 0;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
        return n;
    }
    int awake() {
        int n = 0;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) n += b->GetType() != b2_staticBody && b->IsAwake();
        return n;
    }
};

void BM_Box2DStep(benchmark::State& state) {
    BareLevel level;
    for (auto _ : state) level.step();
    state.counters["bodies"] = double(level.world.GetBodyCount());
    state.counters["contacts"] = double(level.contacts());
    state.counters["awake"] = double(level.awake());
}

// The two side by side in short alternating rounds, so that whatever the machine's speed
// does over the run it does to both: the ratio is the median over rounds of engine time over
// bare time, each round the same steps of the same minute on both sides. The first side of a
// round alternates, so neither always finds the caches warmed by the other.
void BM_EngineOverBox2D(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    EngineLevel ours;
    if (!ours.loaded) {
        state.SkipWithError(ours.engine.lastContentError().c_str());
        return;
    }
    BareLevel bare;
    std::vector<double> bareUs, oursUs, ratios;
    auto timed = [](auto& level) {
        auto t0 = clock::now();
        for (int i = 0; i < kRoundSteps; ++i) level.step();
        return std::chrono::duration<double, std::micro>(clock::now() - t0).count() / kRoundSteps;
    };
    int round = 0;
    for (auto _ : state) {
        double b, o;
        if (round++ % 2 == 0) {
            b = timed(bare);
            o = timed(ours);
        } else {
            o = timed(ours);
            b = timed(bare);
        }
        bareUs.push_back(b);
        oursUs.push_back(o);
        ratios.push_back(o / b);
    }
    state.counters["bare_us"] = median(bareUs);
    state.counters["engine_us"] = median(oursUs);
    state.counters["ratio"] = median(ratios);
    state.counters["awake_bare"] = double(bare.awake());
    state.counters["awake_engine"] = double(ours.physics().awakeBodyCount());
    state.counters["contacts_bare"] = double(bare.contacts());
    state.counters["contacts_engine"] = double(ours.physics().contactCount());
}

// Keeps the interleaved ratio's aggregates so the summary can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, benchmark::UserCounters> interleaved;  // aggregate name -> counters
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.benchmark_name().find("BM_EngineOverBox2D") != std::string::npos)
                interleaved[r.aggregate_name] = r.counters;
        ConsoleReporter::ReportRuns(runs);
    }
};

double smallest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_Box2DStep)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineOverBox2D)
    ->Iterations(kSteps / kRoundSteps)
    ->Repetitions(5)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& agg = reporter.interleaved;
    if (agg.count("median") && agg.count("min") && agg.count("max")) {
        auto& m = agg["median"];
        std::printf("\nengine step over bare Box2D, interleaved: ratio %.3f (repetitions %.3f..%.3f), target <= %.2f; "
                    "per step bare %.2f us, engine %.2f us; awake bodies bare %.0f, engine %.0f\n",
                    m["ratio"].value, agg["min"]["ratio"].value, agg["max"]["ratio"].value, kTargetRatio, m["bare_us"].value,
                    m["engine_us"].value, m["awake_bare"].value, m["awake_engine"].value);
    }
    benchmark::Shutdown();
    return 0;
}
