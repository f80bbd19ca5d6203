// The cost of our physics layer: a level-sized world stepped through the engine (a whole
// headless frame of 0.02 s: physics-step hooks, pose sync, the solver, write-back, events)
// against the same world on bare Box2D with the same movers, in the same run.
//
// The world: 300 ground tiles merged into three chain outlines, 40 dynamic crates and balls,
// 20 pickup triggers, 10 kinematic platforms shuttling back and forth.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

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
                                      {"components", {{{"type", "ChainCollider"}, {"points", pts}}}}});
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

void BM_EngineStep(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::EngineConfig config;
    config.headless = true;
    config.mute = true;
    eng::Engine engine(config);
    if (!engine.loadSceneFromJson(levelScene().dump(), "BenchLevel")) {
        state.SkipWithError(engine.lastContentError().c_str());
        return;
    }
    engine.frame(0.001f);  // starts: the movers find their bodies
    for (auto _ : state) engine.frame(0.02f);  // exactly one physics step each
    state.counters["bodies"] = double(engine.service<eng::PhysicsWorld>()->bodyCount());
    state.counters["contacts"] = double(engine.service<eng::PhysicsWorld>()->contactCount());
    state.counters["awake"] = double(engine.service<eng::PhysicsWorld>()->awakeBodyCount());
}

// ---- the bare Box2D side ----------------------------------------------------------------------

struct CountingListener : b2ContactListener {
    int events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

void BM_Box2DStep(benchmark::State& state) {
    b2World world({0.0f, -9.81f});
    CountingListener listener;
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
    for (int i = 0; i < kTriggers; ++i) {
        b2BodyDef def;
        def.position = triggerPos(i);
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        b->CreateFixture(&fd);
    }
    std::vector<b2Body*> movers;
    for (int i = 0; i < kMovers; ++i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = moverStart(i);
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.5f, 0.15f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        movers.push_back(b);
    }
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMovers; ++i) movers[size_t(i)]->SetLinearVelocity({moverVelocity(step, i), 0});
        world.Step(0.02f, 8, 3);
        ++step;
    }
    int contacts = 0, awake = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) contacts += c->IsTouching();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->GetType() != b2_staticBody && b->IsAwake();
    state.counters["bodies"] = double(world.GetBodyCount());
    state.counters["contacts"] = double(contacts);
    state.counters["awake"] = double(awake);
}

// Keeps each run's time per step so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> microsPerStep;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0) microsPerStep[r.benchmark_name()] = r.GetAdjustedRealTime();  // in the runs' unit, us
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_Box2DStep)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double bare = 0, ours = 0;
    for (auto& [name, us] : reporter.microsPerStep) {
        if (name.find("BM_Box2DStep") != std::string::npos && name.find("_median") != std::string::npos) bare = us;
        if (name.find("BM_EngineStep") != std::string::npos && name.find("_median") != std::string::npos) ours = us;
    }
    if (bare > 0 && ours > 0)
        std::printf("\nmedian per step: bare Box2D %.2f us, engine %.2f us, ratio %.2f (aim <= 1.15)\n", bare, ours, ours / bare);
    benchmark::Shutdown();
    return 0;
}
