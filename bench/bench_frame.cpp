// One headless frame of a scene with 2,000 objects, each with a trivial frame hook and a
// routine waiting in scaled seconds.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

#include "BenchConfig.h"

namespace {

struct Ticker : eng::Component {
    int frames = 0;
    int wakes = 0;
    void onFrame() override { ++frames; }
    // Never returns, only suspends. A 0.5 s wait spans about 30 frames, and since all the routines
    // start together, they also wake together: most frames only check the waits, and about one in
    // 30 resumes every object.
    eng::Routine Pulse() {
        for (;;) {
            co_await eng::wait(0.5f);
            ++wakes;
        }
    }
    void onStart() override { startRoutine(Pulse()); }
};

void BM_HeadlessFrame2000(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::Engine engine(benchConfig());
    engine.loadSceneFromJson(R"({"objects":[]})", "Bench");
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::Node* n = engine.createNode("Obj" + std::to_string(i));
        n->add<Ticker>();
    }
    engine.runFrames(2);  // starts everything
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["ns_per_object"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Rate and invert together give elapsed time divided by iterations times count: a 1 ms frame
    // over 2,000 objects reads as 500 ns.
    state.counters["ns_per_object"] = benchmark::Counter(
        double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The object count arrives as range(0), so another size needs only another Arg.
BENCHMARK(BM_HeadlessFrame2000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
