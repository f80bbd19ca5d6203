// Preference store throughput. Reads happen in menu set-up and level start and finish, never
// per frame; each must still cost a small fraction of a 16 ms frame. Writes are durable
// (a disk sync each), so their rate depends on the disk under the data folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/storage/Md5.h"
#include "platform/storage/PrefStorage.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using state::PreferenceStore;
using state::SavedKeys;

namespace {

// A saved game of a player some way into the game: 40 levels with their keys, the rest.
constexpr int kLevels = 40;

struct StoreRun {
    std::filesystem::path dir;
    std::unique_ptr<eng::Engine> engine;
    StoreRun() {
        eng::log::setEcho(false);
        dir = std::filesystem::temp_directory_path() / "leafrunner-bench-prefs";
        std::filesystem::remove_all(dir);
        eng::EngineConfig c;
        c.contentDir = std::filesystem::path(LR_SOURCE_DIR) / "content";
        c.dataDir = dir;
        engine = std::make_unique<eng::Engine>(c);
        for (int n = 1; n <= kLevels; ++n) {
            std::string level = SavedKeys::levelKey(n);
            PreferenceStore::SetInt(level, 1);
            PreferenceStore::SetInt(SavedKeys::stars(level), 3);
            PreferenceStore::SetString(SavedKeys::bestTime(level), "00:41:07");
        }
        PreferenceStore::SetFloat(SavedKeys::kHorizontalScroll, 0.5f);
        PreferenceStore::SetString(SavedKeys::kCurrentLanguage, "english");
    }
    ~StoreRun() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_StoreGetInt(benchmark::State& state) {
    StoreRun run;
    int n = 0;
    for (auto _ : state) {
        std::string key = SavedKeys::stars(SavedKeys::levelKey(1 + n++ % kLevels));
        benchmark::DoNotOptimize(PreferenceStore::GetInt(key, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetStringAndFloat(benchmark::State& state) {
    StoreRun run;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PreferenceStore::GetString(SavedKeys::kCurrentLanguage, "english"));
        benchmark::DoNotOptimize(PreferenceStore::GetFloat(SavedKeys::kHorizontalScroll, 0.1f));
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_StoreGetStringAndFloat);

void BM_StoreGetMissing(benchmark::State& state) {
    StoreRun run;
    for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::GetInt("Level99stars", 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetMissing);

// What the map does when it opens: every level button reads its open flag, stars, blue star
// and best time.
void BM_MapOpeningReads(benchmark::State& state) {
    StoreRun run;
    for (auto _ : state) {
        for (int n = 1; n <= kLevels; ++n) {
            std::string level = SavedKeys::levelKey(n);
            benchmark::DoNotOptimize(PreferenceStore::GetInt(level));
            benchmark::DoNotOptimize(PreferenceStore::GetInt(SavedKeys::stars(level)));
            benchmark::DoNotOptimize(PreferenceStore::GetInt(SavedKeys::blueStar(level)));
            benchmark::DoNotOptimize(PreferenceStore::GetString(SavedKeys::bestTime(level), "00:00:00"));
        }
    }
    state.SetItemsProcessed(4 * kLevels * state.iterations());
}
BENCHMARK(BM_MapOpeningReads)->Unit(benchmark::kMillisecond);

// Durable writes: three entries in one transaction, synced to disk before returning.
void BM_StoreSetInt(benchmark::State& state) {
    StoreRun run;
    int n = 0;
    for (auto _ : state) PreferenceStore::SetInt(SavedKeys::kTotalStars, n++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of a read, for comparison.
void BM_RawStorageGetInt(benchmark::State& state) {
    StoreRun run;
    auto* storage = run.engine->service<eng::PrefStorage>();
    for (auto _ : state) benchmark::DoNotOptimize(storage->getInt("Level7stars"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawStorageGetInt);

void BM_Md5OfDigestInput(benchmark::State& state) {
    std::string input = "int_" + std::string(20, 'k') + "_" + std::string(8, 't') + "_3";
    for (auto _ : state) benchmark::DoNotOptimize(eng::md5Hex(input));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Md5OfDigestInput);

}  // namespace

BENCHMARK_MAIN();
