// Long sounds, streamed from their files: the lengths headless runs time them by, the bytes a
// stream hands the device (from the start, part-way, across its loop, past its end), damaged
// files, and a streamed voice on the mixer (pause, gain, stop, several at once).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/StreamedVoice.h"
#include "platform/core/Engine.h"
#include "support/SoundFiles.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

const std::filesystem::path kSounds = test::contentDir() / "resources/Sounds";

// The output format that needs no conversion from the shipped clips (mono, 16-bit, 44.1 kHz).
StreamedVoice::Format sameAs(const SoundClip& c) { return StreamedVoice::Format::signed16(c.channels(), c.sampleRate()); }

// fill() in pieces of `piece` bytes, as the device asks, until `frames` frames of `channels`.
std::vector<int16_t> drain(StreamedVoice& v, size_t frames, int channels = 1, int piece = 1000) {
    std::vector<int16_t> out(frames * size_t(channels), 0x5555);  // not silence: fill() must write every byte
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    size_t total = out.size() * sizeof(int16_t);
    for (size_t at = 0; at < total; at += size_t(piece)) v.fill(bytes + at, int(std::min(total - at, size_t(piece))));
    return out;
}

std::vector<int16_t> slice(const std::vector<int16_t>& s, size_t from, size_t count) {
    return {s.begin() + long(from), s.begin() + long(from + count)};
}

// A copy of a shipped sound in a fresh content folder, damaged by `damage`, loaded from there.
struct DamagedCopy : test::EngineFixture {
    std::filesystem::path content;
    std::unique_ptr<LogCapture> log;
    SoundClip* loadDamaged(const char* shipped, const std::function<void(std::string&)>& damage) {
        engine.reset();
        auto cfg = test::headlessConfig();
        content = cfg.dataDir / "content";
        std::filesystem::create_directories(content / "resources/Sounds");
        test::copyControls(content);
        std::ifstream in(kSounds / shipped, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        damage(bytes);
        std::ofstream(content / "resources/Sounds/damaged.ogg", std::ios::binary) << bytes;
        cfg.contentDir = content;
        engine = std::make_unique<Engine>(cfg);
        log = std::make_unique<LogCapture>();
        return engine->resources().load<SoundClip>("Sounds/damaged");
    }
};

std::unique_ptr<MixerAudioBackend> openDummyMixer(std::string& error) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    return MixerAudioBackend::open(error);
}

// Polls until done() or a few seconds passed (the dummy device plays in real time).
template <class Done>
bool waitFor(Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

using StreamedSound = test::EngineFixture;

TEST_F(StreamedSound, EveryShippedLongSoundIsStreamedAtTheLengthItDecodesTo) {
    int streamed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSounds)) {
        if (!entry.is_regular_file()) continue;
        std::filesystem::path rel = std::filesystem::relative(entry.path(), kSounds).replace_extension();
        std::string path = "Sounds/" + rel.generic_string();
        SCOPED_TRACE(path);
        SoundClip* clip = engine->resources().load<SoundClip>(path);
        ASSERT_NE(clip, nullptr);
        if (clip->length() < 3.0) EXPECT_FALSE(clip->streamed()) << "a short effect starts from memory";
        if (!clip->streamed()) continue;
        ++streamed;
        EXPECT_TRUE(clip->samples().empty()) << "a streamed sound keeps no samples";
        const int64_t header = clip->frameCount();
        ASSERT_TRUE(clip->restoreSamples());
        // Headless runs end and loop a streamed sound at the header's length: it must be the real one.
        EXPECT_EQ(int64_t(clip->samples().size()) / clip->channels(), header);
        EXPECT_EQ(clip->frameCount(), header);
    }
    for (const char* music : {"Sounds/level-music", "Sounds/music-theme", "Sounds/jungle-background"}) {
        SoundClip* clip = engine->resources().load<SoundClip>(music);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->streamed()) << music;
    }
    EXPECT_GE(streamed, 9);
}

TEST_F(StreamedSound, AStreamHandsOutTheClipFromItsOffsetAcrossItsLoopAndSilenceAfterItsEnd) {
    SoundClip* clip = engine->resources().load<SoundClip>("Sounds/music-theme");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->streamed());
    const size_t frames = size_t(clip->frameCount());
    ASSERT_TRUE(clip->restoreSamples());
    const std::vector<int16_t> whole = clip->samples();
    ASSERT_EQ(whole.size(), frames);

    struct Case {
        const char* name;
        size_t offset;
        bool loop;
        std::vector<int16_t> expected;  // 3000 frames
    };
    std::vector<int16_t> wrapped = slice(whole, frames - 1000, 1000), ended = wrapped;
    wrapped.insert(wrapped.end(), whole.begin(), whole.begin() + 2000);
    ended.resize(3000, 0);
    const Case cases[] = {
        {"from the start", 0, false, slice(whole, 0, 3000)},
        {"part-way", 123457, false, slice(whole, 123457, 3000)},
        {"in the last page", frames - 5000, false, slice(whole, frames - 5000, 3000)},
        {"across the loop", frames - 1000, true, wrapped},
        {"past the end", frames - 1000, false, ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto v = StreamedVoice::open(*clip, int64_t(c.offset), c.loop, sameAs(*clip), error);
        ASSERT_NE(v, nullptr) << error;
        EXPECT_TRUE(drain(*v, 3000) == c.expected);
        EXPECT_FALSE(v->failed()) << v->failure();
    }

    // On a stereo device each frame carries the clip on both sides.
    std::string error;
    auto v = StreamedVoice::open(*clip, 50000, false, StreamedVoice::Format::signed16(2, clip->sampleRate()), error);
    ASSERT_NE(v, nullptr) << error;
    std::vector<int16_t> stereo = drain(*v, 2000, 2);
    int off = 0;
    for (size_t i = 0; i < 2000; ++i)
        off += std::abs(stereo[2 * i] - whole[50000 + i]) > 1 || std::abs(stereo[2 * i + 1] - whole[50000 + i]) > 1;
    EXPECT_EQ(off, 0);

    // A start at or after the end, or from a clip without a file, opens nothing.
    EXPECT_EQ(StreamedVoice::open(*clip, int64_t(frames), false, sameAs(*clip), error), nullptr);
    auto made = SoundClip::fromSamples(std::vector<int16_t>(100, 1), 1, 8000);
    EXPECT_EQ(StreamedVoice::open(*made, 0, false, sameAs(*made), error), nullptr);
}

TEST_F(DamagedCopy, ACutShortLongFileIsOneErrorAndSilence) {
    SoundClip* clip = loadDamaged("jungle-background.ogg", [](std::string& b) { b.resize(b.size() / 2); });
    ASSERT_NE(clip, nullptr) << "a damaged sound does not stop the scene";
    EXPECT_EQ(log->count(LogLevel::Error), 1);
    EXPECT_TRUE(log->contains("damaged.ogg is cut short or damaged", LogLevel::Error));
    EXPECT_EQ(clip->length(), 0);
    // A scene playing it loads and runs, silent, with nothing more said.
    ASSERT_TRUE(load(R"({"objects":[{"name":"Ambience","components":[
        {"type":"SoundSource","clip":"Sounds/damaged","loop":true}]}]})"));
    step(10);
    std::string error;
    if (auto mixer = openDummyMixer(error)) {
        EXPECT_EQ(mixer->start(*clip, 0, true, 1, false), -1);
    }
    EXPECT_EQ(log->count(LogLevel::Error), 1);
}

TEST_F(DamagedCopy, AStreamDamagedInTheMiddleFallsSilentThereAndSaysWhy) {
    SoundClip* clip = loadDamaged("jungle-background.ogg", [](std::string& b) {
        for (size_t i = b.size() / 2; i < b.size() / 2 + 400; ++i) b[i] = char(b[i] ^ 0x5a);
    });
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->streamed()) << "its header is whole";
    std::string error;
    auto v = StreamedVoice::open(*clip, 0, true, sameAs(*clip), error);
    ASSERT_NE(v, nullptr) << error;
    std::vector<int16_t> out = drain(*v, size_t(clip->frameCount()) + 1000);
    ASSERT_TRUE(v->failed());
    EXPECT_NE(v->failure().find("damaged"), std::string::npos) << v->failure();
    const auto stopped = size_t(v->framesDecoded());
    EXPECT_LT(stopped, size_t(clip->frameCount()));
    EXPECT_TRUE(std::all_of(out.begin() + long(stopped), out.end(), [](int16_t s) { return s == 0; }));
    // Asked for more, it stays silent and decodes nothing.
    std::vector<int16_t> more = drain(*v, 2000);
    EXPECT_TRUE(std::all_of(more.begin(), more.end(), [](int16_t s) { return s == 0; }));
    EXPECT_EQ(size_t(v->framesDecoded()), stopped);
}

TEST(StreamedOutput, AFileThatFailsWhilePlayingIsReportedOncePerFile) {
    log::setEcho(false);
    std::string error;
    auto mixer = openDummyMixer(error);
    if (!mixer) GTEST_SKIP() << "no sound device: " << error;
    auto cfg = test::headlessConfig();
    auto content = cfg.dataDir / "content";
    test::copyControls(content);
    test::writeWav(content / "resources/Sounds/drone.wav", 6.0);
    cfg.contentDir = content;
    Engine engine(cfg);
    SoundClip* clip = engine.resources().load<SoundClip>("Sounds/drone");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->streamed());
    // The file loses its last second after the game read its length.
    test::writeWav(content / "resources/Sounds/drone.wav", 5.0);
    LogCapture log;
    int voice = mixer->start(*clip, 4.95, false, 1, false);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(waitFor([&] {
        mixer->setGain(voice, 1);  // what the audio system does every frame
        return log.count(LogLevel::Error) > 0;
    }));
    EXPECT_TRUE(log.contains("decoding stopped at frame 40000 of 48000", LogLevel::Error));
    for (int i = 0; i < 3; ++i) mixer->setGain(voice, 1);
    mixer->stop(voice);
    voice = mixer->start(*clip, 4.99, false, 1, false);
    ASSERT_GE(voice, 0);
    pause(100);
    mixer->setGain(voice, 1);
    mixer->stop(voice);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// The mixer's output, as the device gets it: the loudest sample since the last reset.
std::atomic<int> g_peak{0};
void watchPeak(const int16_t* s, int count, void*) {
    int peak = g_peak.load();
    for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(s[i])));
    g_peak.store(peak);
}

TEST(StreamedOutput, StreamedVoicesPlayPauseStopAndTakeTheirGainOnTheMixer) {
    log::setEcho(false);
    std::string error;
    auto mixer = openDummyMixer(error);
    if (!mixer) GTEST_SKIP() << "no sound device: " << error;
    if (!mixer->setOutputTap(watchPeak, nullptr)) GTEST_SKIP() << "the peak watcher reads 16-bit output";
    Engine engine(test::headlessConfig());
    SoundClip* music = engine.resources().load<SoundClip>("Sounds/level-music");
    SoundClip* ambience = engine.resources().load<SoundClip>("Sounds/jungle-background");
    ASSERT_TRUE(music && ambience && music->streamed() && ambience->streamed());

    int a = mixer->start(*music, 0, true, 1, false);
    int b = mixer->start(*ambience, 2.0, false, 1, true);  // held from its start
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    ASSERT_TRUE(waitFor([&] { return mixer->streamedFrames(a) > 8192; })) << "the stream is never asked for sound";
    EXPECT_EQ(mixer->streamedFrames(b), 0) << "a held voice decodes nothing";
    g_peak = 0;
    EXPECT_TRUE(waitFor([&] { return g_peak > 1000; })) << "the device hears the music";

    // Gain 0 is silence on the device, though the stream goes on.
    mixer->setGain(a, 0);
    pause(60);
    g_peak = 0;
    int64_t before = mixer->streamedFrames(a);
    pause(150);
    EXPECT_EQ(g_peak, 0);
    EXPECT_GT(mixer->streamedFrames(a), before);

    // Paused, it holds where it is; the other voice, let go, plays.
    mixer->setPaused(a, true);
    mixer->setPaused(b, false);
    pause(60);
    before = mixer->streamedFrames(a);
    ASSERT_TRUE(waitFor([&] { return mixer->streamedFrames(b) > 8192; }));
    EXPECT_EQ(mixer->streamedFrames(a), before);
    mixer->setPaused(a, false);
    EXPECT_TRUE(waitFor([&] { return mixer->streamedFrames(a) > before; }));

    // Stopped, its channel is free and a new voice there streams from its own start.
    mixer->stop(a);
    EXPECT_EQ(mixer->streamedFrames(a), -1);
    EXPECT_EQ(mixer->start(*music, 0, false, 1, false), a);
    EXPECT_EQ(mixer->start(*music, music->length() + 0.01, false, 1, false), -1) << "past the end";
    mixer.reset();
}

}  // namespace
