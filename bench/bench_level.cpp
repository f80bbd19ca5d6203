// The first level, headless, as a player's run meets it: loading it in a fresh engine (cold:
// nothing cached, as in a new process) and again in the same engine (warm), one frame of
// play, the frames of the recorded clean run, and laying out the pause panel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "flow/LoadLevel.h"
#include "level/UIController.h"
#include "platform/core/Engine.h"
#include "platform/interface/Interface.h"

#include "BenchConfig.h"

namespace {

constexpr int kSettleFrames = 60;  // the opening transition has run

eng::EngineConfig levelConfig() {
    eng::log::setEcho(false);
    eng::EngineConfig cfg = benchConfig();
    // Saved progress of a run of its own, never the player's.
    cfg.dataDir = std::filesystem::temp_directory_path() / ("leafrunner-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(cfg.dataDir);
    return cfg;
}

// Statics of the flow that outlive scenes: each load starts as a fresh run would.
void freshRun() {
    LoadLevel::LoadedLevelName.clear();
    LoadLevel::RewardTime.clear();
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Level1LoadCold(benchmark::State& state) {
    eng::EngineConfig cfg = levelConfig();
    for (auto _ : state) {
        freshRun();
        auto t0 = std::chrono::steady_clock::now();
        auto engine = std::make_unique<eng::Engine>(cfg);
        bool loaded = engine->loadSceneNow("Level1");
        // Its first frame too: sounds decode while the scene loads, and the ones that start at
        // once are waited for here.
        if (loaded) engine->frame(1.0f / 60.0f);
        state.SetIterationTime(secondsSince(t0));
        if (!loaded) {
            state.SkipWithError(engine->lastContentError().c_str());
            return;
        }
    }
}
BENCHMARK(BM_Level1LoadCold)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Level1LoadWarm(benchmark::State& state) {
    eng::Engine engine(levelConfig());
    freshRun();
    if (!engine.loadSceneNow("Level1")) {
        state.SkipWithError(engine.lastContentError().c_str());
        return;
    }
    for (auto _ : state) {
        freshRun();
        if (!engine.loadSceneNow("Level1")) {
            state.SkipWithError(engine.lastContentError().c_str());
            return;
        }
    }
}
BENCHMARK(BM_Level1LoadWarm)->Unit(benchmark::kMillisecond);

// The hero standing at the start, the level's clock running.
void BM_Level1Frame(benchmark::State& state) {
    freshRun();
    eng::Engine engine(levelConfig());
    if (!engine.loadSceneNow("Level1")) {
        state.SkipWithError(engine.lastContentError().c_str());
        return;
    }
    engine.runFrames(kSettleFrames);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

// Every frame of the recorded clean run, from the first input to the results: the mean is
// the game's logic per frame as a player's run costs it.
void BM_Level1CleanReplay(benchmark::State& state) {
    eng::EngineConfig cfg = levelConfig();
    cfg.replayPath = LR_SOURCE_DIR "/content/replays/Level1-clean.replay";
    long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        freshRun();
        auto engine = std::make_unique<eng::Engine>(cfg);
        if (!engine->loadSceneNow("Level1")) {
            state.SkipWithError(engine->lastContentError().c_str());
            return;
        }
        auto t0 = std::chrono::steady_clock::now();
        int n = 0;
        while (!engine->quitRequested() && n < 60 * 180) {
            engine->frame(cfg.frameTime);
            ++n;
        }
        double took = secondsSince(t0);
        state.SetIterationTime(took);
        seconds += took;
        frames += n;
        engine.reset();
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
    if (frames > 0) state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
}
BENCHMARK(BM_Level1CleanReplay)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The pause panel open over the level: one layout of every canvas.
void BM_PausePanelLayout(benchmark::State& state) {
    freshRun();
    eng::Engine engine(levelConfig());
    if (!engine.loadSceneNow("Level1")) {
        state.SkipWithError(engine.lastContentError().c_str());
        return;
    }
    engine.runFrames(kSettleFrames);
    if (!UIController::instance) {
        state.SkipWithError("the level has no interface controller");
        return;
    }
    UIController::instance->Pause();
    engine.runFrames(kSettleFrames);
    if (!engine.find("Level Interface/Interface/PausePanel")) {
        state.SkipWithError("the pause panel did not open");
        return;
    }
    eng::Interface* ui = engine.service<eng::Interface>();
    for (auto _ : state) ui->layout();
}
BENCHMARK(BM_PausePanelLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
