// CPU per headless frame of the animation step: 200 animated objects (a looping clip keying
// position, rotation, scale, a colour field and a child's active flag, with two events per
// pass, and a parameter-driven transition tested every frame) and 20 particle systems held at
// 200 live particles each.
#include <benchmark/benchmark.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

#include "BenchConfig.h"
#include "platform/animation/ParticleSystem.h"

namespace {

// The target of the controller's colour track and of its events: each pass writes color and calls
// StepSound twice, and the counter keeps that call as cheap as a real one can be.
struct Tinted : eng::Component {
    eng::Color color;
    int steps = 0;
    void StepSound() { ++steps; }
};

// These strings are the link to kController: its track looks for "BenchTinted" and "color", its
// events for "StepSound", so a rename has to be made in both places.
const eng::Registrar<Tinted> kTinted("BenchTinted", [](eng::TypeBuilder<Tinted>& t) {
    t.field("color", &Tinted::color);
    t.op("StepSound", &Tinted::StepSound);
});

// Run lasts 0.8 s, or 48 frames at 60 a second. With two events a pass, 200 walkers raise about
// 400 / 48, roughly 8, events a frame. Nothing in this benchmark sets speed or hurt, so the
// conditions are there to be tested.
const char* kController = R"({
  "parameters": [{"name": "speed", "type": "float"}, {"name": "hurt", "type": "trigger"}],
  "states": [
    {"name": "Run", "clip": {"length": 0.8, "loop": true,
      "tracks": [
        {"property": "position", "keys": [[0, [0, 0]], [0.4, [0, 0.2]], [0.8, [0, 0]]]},
        {"property": "rotation", "keys": [[0, -5], [0.4, 5], [0.8, -5]]},
        {"property": "scale", "keys": [[0, [1, 1]], [0.4, [1.1, 0.9]], [0.8, [1, 1]]]},
        {"component": "BenchTinted", "field": "color", "keys": [[0, "#ffffffff"], [0.8, "#ff8080ff"]]},
        {"path": "Dust", "property": "active", "keys": [[0, true], [0.6, false]]}],
      "events": [{"time": 0.2, "function": "StepSound"}, {"time": 0.6, "function": "StepSound"}]}},
    {"name": "Hurt", "clip": {"length": 0.3}}],
  "transitions": [
    {"from": "any", "to": "Hurt", "conditions": [{"parameter": "hurt", "mode": "if"}]},
    {"from": "Run", "to": "Hurt", "conditions": [{"parameter": "speed", "mode": "less", "threshold": -1}]},
    {"from": "Hurt", "to": "Run", "hasExitTime": true, "exitTime": 1}]})";

// Owns the controller that all the animators share through a plain pointer, so it has to stay
// alive for as long as frames run.
struct Scene {
    eng::Engine engine;
    std::unique_ptr<eng::AnimatorController> controller;

    Scene(int animated, int systems, int particlesEach) : engine(benchConfig()) {
        eng::log::setEcho(false);
        engine.loadSceneFromJson(R"({"objects":[]})", "Bench");
        std::string err;
        controller = eng::AnimatorController::fromJson(kController, engine.resources(), "bench", err);
        for (int i = 0; i < animated; ++i) {
            eng::Node* n = engine.createNode("Walker" + std::to_string(i));
            // The name and the parent both matter: the clip's active track finds this child by the
            // path "Dust".
            engine.createNode("Dust", n);
            n->add<Tinted>();
            auto* a = n->add<eng::Animator>();
            a->setController(controller.get());
            // Offsets run from 0.0 to 0.9 and repeat from i = 10, so 200 walkers form ten groups
            // of 20.
            a->play("Run", float(i % 10) / 10.0f);  // out of step, so events spread over frames
        }
        for (int i = 0; i < systems; ++i) {
            eng::Node* n = engine.createNode("Fx" + std::to_string(i));
            n->setPosition({float(i), 0, 0});
            auto* p = n->add<eng::ParticleSystem>();
            p->maxParticles = particlesEach;
            // At 200 a second and a life of at least 1.5 s, emission alone would sustain 300 or
            // more, so maxParticles is what holds the count at 200.
            p->rateOverTime = float(particlesEach);  // refills as fast as particles die
            p->startLifetime = eng::FloatRange(1.5f, 2.5f);
            p->gravityModifier = 0.2f;
            p->simulationSpace = i % 2 ? eng::SimulationSpace::World : eng::SimulationSpace::Local;
            // A fixed, distinct seed for each system keeps runs comparable without making the
            // systems identical.
            p->setRandomSeed(uint32_t(i + 1));
            // Fills the system at once, so timing needs no warm-up of a whole lifetime.
            p->emit(particlesEach);
        }
        engine.runFrames(2);
    }
};

// Runs after the timed loop; a count near systems times particlesEach confirms that the intended
// load was present.
void report(benchmark::State& state, Scene& s) {
    int live = 0;
    for (auto* p : s.engine.findAll<eng::ParticleSystem>()) live += p->particleCount();
    state.counters["particles"] = live;
}

void BM_AnimationFrame(benchmark::State& state) {
    Scene s(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    for (auto _ : state) s.engine.frame(1.0f / 60.0f);
    report(state, s);
}
// Arguments are walkers, systems and particles per system: both loads together, then each alone to
// show its share.
BENCHMARK(BM_AnimationFrame)->Args({200, 20, 200})->Args({200, 0, 0})->Args({0, 20, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
