// Drawing 1,500 sprites a frame: the off-screen software path (headless runs, screenshots),
// and the window's accelerated path when a display is there (try: xvfb-run ./bench_render).
// Counters: sprites drawn and culled, device draw calls, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>

#include "BenchConfig.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr int kSprites = 1500;
constexpr int kWidth = 1280, kHeight = 720;

std::filesystem::path makeContent() {
    auto dir = std::filesystem::temp_directory_path() / "leafrunner-bench-render";
    std::filesystem::create_directories(dir / "resources" / "B");
    std::filesystem::create_directories(dir / "scenes");
    const char* colours[] = {"#3d9a3a", "#c8872f", "#8d3fd1", "#2f8f46"};
    for (int i = 0; i < 4; ++i) {
        std::ofstream(dir / "resources" / "B" / ("S" + std::to_string(i) + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' cy='32' r='30' fill='"
            << colours[i] << "'/><rect x='16' y='16' width='32' height='32' fill='#ffffff' opacity='0.5'/></svg>";
    }
    return dir;
}

// A camera and 1,500 sprites of four pictures, a tenth of them off screen, some turned and
// tinted, spread over the sorting layers and orders.
std::unique_ptr<eng::Engine> makeScene(bool windowed) {
    eng::log::setEcho(false);
    eng::EngineConfig c;
    c.contentDir = makeContent();
    c.dataDir = std::filesystem::temp_directory_path() / "leafrunner-bench-render-data";
    c.headless = !windowed;
    c.windowHidden = false;
    c.vsync = false;
    c.width = kWidth;
    c.height = kHeight;
    auto engine = std::make_unique<eng::Engine>(c);
    engine->loadSceneFromJson(R"({"objects":[{"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],
        "components":[{"type":"Camera","orthographicSize":5}]}]})", "Bench");
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-9.5f, 9.5f), y(-5.5f, 5.5f), unit(0, 1);
    for (int i = 0; i < kSprites; ++i) {
        eng::Node* n = engine->createNode("Sprite" + std::to_string(i));
        bool off = i % 10 == 0;
        n->setPosition({off ? 30 + x(rng) : x(rng), y(rng), unit(rng) * 4});
        n->setLocalScale({0.5f + unit(rng), 0.5f + unit(rng), 1});
        if (i % 3 == 0) n->setLocalEulerAngles({0, 0, unit(rng) * 360});
        auto* r = n->add<eng::SpriteRenderer>();
        r->sprite = engine->resources().load<eng::Sprite>("B/S" + std::to_string(i % 4));
        r->sortingOrder = i % 5;
        if (i % 4 == 0) r->color = {1, 1, 1, 0.6f};
    }
    engine->runFrames(1);
    return engine;
}

void report(benchmark::State& state, eng::Renderer& r, long allocations) {
    const auto& s = r.lastFrameStats();
    state.counters["drawn"] = s.spritesDrawn;
    state.counters["culled"] = s.spritesCulled;
    state.counters["batches"] = s.batches;
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

void BM_SoftwareFrame1500Sprites(benchmark::State& state) {
    auto engine = makeScene(false);
    auto& r = *engine->service<eng::Renderer>();
    r.renderPicture();  // rasterises the four sprites once
    long before = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(r.renderPicture());
    report(state, r, g_allocations.load() - before);
}
BENCHMARK(BM_SoftwareFrame1500Sprites)->Unit(benchmark::kMillisecond);

// One whole windowed frame (the scene has no behaviours, so this is drawing and showing).
void BM_AcceleratedFrame1500Sprites(benchmark::State& state) {
    auto engine = makeScene(true);
    auto* r = engine->service<eng::Renderer>();
    if (!r || !r->hasWindow()) {
        state.SkipWithError("no display for a window (run under xvfb-run)");
        return;
    }
    if (!r->accelerated()) {
        state.SkipWithError(("the window draws with '" + r->deviceName() + "', not accelerated").c_str());
        return;
    }
    state.SetLabel(r->deviceName());
    engine->frame(1.0f / 60);
    long before = g_allocations.load();
    for (auto _ : state) engine->frame(1.0f / 60);
    report(state, *r, g_allocations.load() - before);
}
BENCHMARK(BM_AcceleratedFrame1500Sprites)->Unit(benchmark::kMillisecond);

// Rasterising one backdrop of Level 1 (the mid-distance trees, the largest) at the height a
// 1280x720 screen draws it, from the document and from the disk cache of rasters: what a cold
// and a warm start pay for each picture. Counter: raster pixels.
void rasteriseBackdrop(benchmark::State& state, bool cached) {
    eng::EngineConfig cfg = benchConfig();
    auto cache = std::filesystem::temp_directory_path() / "leafrunner-bench-raster-cache";
    std::filesystem::remove_all(cache);
    if (cached) cfg.cacheDir = cache;
    eng::Engine engine(cfg);
    auto* sprite = engine.resources().load<eng::Sprite>("Backgrounds/MidTrees");
    auto* renderer = engine.service<eng::Renderer>();
    if (!sprite || !renderer) {
        state.SkipWithError("no backdrop or renderer");
        return;
    }
    // Drawn 8 units tall at 72 pixels a unit (a camera of size 5 on 720 pixels).
    const float drawn = 8 * 72.0f;
    const int height = renderer->rasterHeightFor(*sprite, drawn);
    if (cached) renderer->benchRasterise(*sprite, height);  // fills the cache once
    long pixels = 0;
    for (auto _ : state) pixels = renderer->benchRasterise(*sprite, height);
    state.counters["pixels"] = double(pixels);
    std::filesystem::remove_all(cache);
}
void BM_RasteriseBackdrop(benchmark::State& state) { rasteriseBackdrop(state, false); }
void BM_RasteriseBackdropFromDiskCache(benchmark::State& state) { rasteriseBackdrop(state, true); }
BENCHMARK(BM_RasteriseBackdrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseBackdropFromDiskCache)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting allocations shows that a frame of drawing reuses its buffers. (GCC cannot see that
// these replacements pair malloc with free themselves.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
