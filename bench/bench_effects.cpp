// One headless frame of the hazard and weather test scenes once their effects are in full
// swing: the snow curtain with fireflies and bubbles, and the flame jets with the fire chase's
// scenery. Reports the live particles, the effects' share of the frame budget.
#include <benchmark/benchmark.h>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/Engine.h"

#include "BenchConfig.h"

namespace {

void runScene(benchmark::State& state, const char* scene, int warmFrames) {
    eng::log::setEcho(false);
    eng::Engine engine(benchConfig());
    if (!engine.loadSceneNow(scene)) {
        state.SkipWithError(engine.lastContentError().c_str());
        return;
    }
    engine.runFrames(warmFrames);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    int particles = 0;
    for (auto* ps : engine.findAll<eng::ParticleSystem>()) particles += ps->particleCount();
    state.counters["particles"] = particles;
}

// Ten seconds in: the snow has filled the view.
void BM_EffectsSceneFrame(benchmark::State& state) { runScene(state, "HazardEffects", 600); }
BENCHMARK(BM_EffectsSceneFrame)->Unit(benchmark::kMicrosecond);

// Flame jets cycling, every launcher-free hazard of the fire scene running.
void BM_FireSceneFrame(benchmark::State& state) { runScene(state, "HazardFire", 300); }
BENCHMARK(BM_FireSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
