// Cost of the audio system's frame with many sounds under way, of a streamed sound's work on
// the device's thread and at its start, and of replay files the size of a long level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/InputReplay.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/StreamedVoice.h"

#include "BenchConfig.h"

using namespace eng;

namespace {

// One frame of the whole engine with range(0) sources, each looping a clip with two one-shots
// on top: the audio system's share dominates an otherwise empty scene.
void BM_FrameWithSoundingSources(benchmark::State& state) {
    log::setEcho(false);
    EngineConfig cfg;
    cfg.headless = true;
    cfg.mute = true;
    Engine engine(cfg);
    engine.loadSceneFromJson(R"({"objects":[]})", "Bench");
    auto clip = SoundClip::fromSamples(std::vector<int16_t>(44100, 0), 1, 44100);
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = engine.createNode("S" + std::to_string(i))->add<SoundSource>();
        s->clip = clip.get();
        s->loop = true;
        s->play();
        s->playOneShot(clip.get());
        s->playOneShot(clip.get(), 0.5f);
    }
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["sources"] = double(engine.service<Audio>()->soundingSourceCount());
}
BENCHMARK(BM_FrameWithSoundingSources)->Arg(0)->Arg(64)->Arg(512);

// One block the device asks of a streamed tune (1024 stereo frames at 44.1 kHz, 23 ms of sound):
// what the device's thread spends decoding and converting it, looping the tune as it ends.
void BM_StreamedBlock(benchmark::State& state) {
    log::setEcho(false);
    Engine engine(benchConfig());
    SoundClip* tune = engine.resources().load<SoundClip>("Sounds/music-theme");
    std::string error;
    auto voice = tune ? StreamedVoice::open(*tune, 0, true, StreamedVoice::Format::signed16(2, 44100), error) : nullptr;
    if (!voice) {
        state.SkipWithError(("no stream: " + error).c_str());
        return;
    }
    std::vector<uint8_t> block(1024 * 4);
    for (auto _ : state) {
        voice->fill(block.data(), int(block.size()));
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["blocks_per_s_of_sound"] = 44100.0 / 1024;
}
BENCHMARK(BM_StreamedBlock)->Unit(benchmark::kMicrosecond);

// Starting a streamed tune on the main thread: opening its file and finding the frame, from
// its start, from its middle and from its last second.
void BM_StreamedStart(benchmark::State& state) {
    log::setEcho(false);
    Engine engine(benchConfig());
    SoundClip* tune = engine.resources().load<SoundClip>("Sounds/music-theme");
    if (!tune) {
        state.SkipWithError("no tune");
        return;
    }
    const int64_t offset = tune->frameCount() * state.range(0) / 100;
    std::string error;
    for (auto _ : state) {
        auto voice = StreamedVoice::open(*tune, std::min(offset, tune->frameCount() - 44100), false,
                                         StreamedVoice::Format::signed16(2, 44100), error);
        benchmark::DoNotOptimize(voice.get());
    }
}
BENCHMARK(BM_StreamedStart)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// A ten-minute run at 60 frames a second whose input changes every 6 frames on average.
InputReplay longReplay() {
    InputReplay r;
    InputFrame f;
    uint32_t seed = 12345;
    for (int i = 0; i < 36000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        if ((seed >> 24) < 43) {
            f.horizontal = float(int((seed >> 8) % 3) - 1);
            f.setHeld(0, (seed >> 4) & 1);  // the first button of the controls file
        }
        r.append(f);
    }
    return r;
}

void BM_ReplayWriteAndRead(benchmark::State& state) {
    std::string err;
    auto controls = InputMap::load(LR_SOURCE_DIR "/content", err);
    if (!controls) {
        state.SkipWithError(err.c_str());
        return;
    }
    InputReplay r = longReplay();
    std::string text;
    for (auto _ : state) {
        text = r.text(*controls);
        auto back = InputReplay::parse(text, "bench", *controls, err);
        benchmark::DoNotOptimize(back);
    }
    state.counters["frames"] = double(r.frameCount());
    state.counters["runs"] = double(r.runCount());
    state.counters["file_bytes"] = double(text.size());
}
BENCHMARK(BM_ReplayWriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
