// Spawning and destroying a template of ten objects (a body with a box on the root, a sprite
// on each object), as a shower of pickups or effects does. One iteration is one spawn, one
// frame for the destroy to take effect, so the count of objects stays flat.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/Template.h"
#include "platform/core/Engine.h"

#include "BenchConfig.h"

namespace {

constexpr int kChildren = 9;  // with the root, ten objects

std::string tenObjectTemplate() {
    std::string children;
    for (int i = 0; i < kChildren; ++i) {
        if (i) children += ",";
        children += R"({"name": "Leaf)" + std::to_string(i) + R"(", "position": [)" + std::to_string(0.2 * i) +
                    R"(, 0.5], "components": [{"type": "SpriteRenderer", "sprite": "Levels/Star-Full", "sortingOrder": 2}]})";
    }
    return R"({"name": "Shower", "tag": "Pickup", "layer": 9, "components": [
        {"type": "Body", "bodyType": "kinematic"},
        {"type": "BoxCollider", "size": [1, 1], "isTrigger": true},
        {"type": "SpriteRenderer", "sprite": "Levels/Star-Full"}],
     "children": [)" + children + "]}";
}

void BM_SpawnAndDestroyTenObjects(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::Engine engine(benchConfig());
    engine.loadSceneFromJson(R"({"objects":[]})", "Bench");
    std::string error;
    auto tmpl = eng::Template::fromJson(tenObjectTemplate(), "Shower", error);
    if (!tmpl) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The first spawn loads the sprite; the loop times spawns from then on.
    eng::Node* first = engine.spawn(tmpl.get(), eng::Vec3{0, 0, 0});
    if (!first) {
        state.SkipWithError(engine.lastContentError().c_str());
        return;
    }
    engine.destroy(first);
    engine.frame(1.0f / 60.0f);
    int spawned = 0;
    for (auto _ : state) {
        eng::Node* n = engine.spawn(tmpl.get(), eng::Vec3{float(spawned % 50), 2, 0});
        if (!n) {
            state.SkipWithError("a spawn failed");
            return;
        }
        ++spawned;
        engine.destroy(n);
        engine.frame(1.0f / 60.0f);
    }
    state.counters["objects"] = double(first ? kChildren + 1 : 0);
}
BENCHMARK(BM_SpawnAndDestroyTenObjects)->Unit(benchmark::kMicrosecond);

// The frame alone, to subtract from the above.
void BM_EmptyFrame(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::Engine engine(benchConfig());
    engine.loadSceneFromJson(R"({"objects":[]})", "Bench");
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
