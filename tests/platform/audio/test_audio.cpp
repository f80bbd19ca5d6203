// Sound clips, sound sources and the listener, on the silent output that headless runs use,
// and on a watching output that sees what the mixer would be told.
#include <cstdlib>
#include <map>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "support/SoundFiles.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Remembers what the audio system asked of the output, per voice.
struct WatchedVoice {
    std::string clip;
    float gain = 0;
    bool paused = false;
    bool loop = false;
    double offset = 0;
    bool alive = true;
};
struct WatchingBackend : AudioBackend {
    std::map<int, WatchedVoice>* voices;
    int next = 0;
    explicit WatchingBackend(std::map<int, WatchedVoice>* v) : voices(v) {}
    int start(const SoundClip& c, double offset, bool loop, float gain, bool paused) override {
        (*voices)[next] = {c.resourcePath(), gain, paused, loop, offset, true};
        return next++;
    }
    void stop(int v) override { (*voices)[v].alive = false; }
    void setGain(int v, float g) override { (*voices)[v].gain = g; }
    void setPaused(int v, bool p) override { (*voices)[v].paused = p; }
    bool audible() const override { return true; }
};

struct AudioTest : ::testing::Test {
    std::filesystem::path content;
    std::unique_ptr<Engine> engine;
    LogCapture log;
    std::map<int, WatchedVoice> voices;  // outlives the engine, which stops voices as it goes

    void watchOutput() { audio().useBackend(std::make_unique<WatchingBackend>(&voices)); }

    void SetUp() override {
        log::setEcho(false);
        auto cfg = test::headlessConfig();
        content = cfg.dataDir / "content";
        test::writeWav(content / "resources/Sounds/long.wav", 0.5);
        test::writeWav(content / "resources/Sounds/short.wav", 0.1);
        std::filesystem::copy_file(test::testDataDir() / "tone.ogg", content / "resources/Sounds/tone.ogg");
        test::copyControls(content);
        cfg.contentDir = content;
        engine = std::make_unique<Engine>(cfg);
    }
    void TearDown() override { engine.reset(); }

    Audio& audio() { return *engine->service<Audio>(); }
    SoundClip* clip(const std::string& path) { return engine->resources().load<SoundClip>(path); }
    SoundSource* source(const std::string& path) { return engine->find(path)->get<SoundSource>(); }
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void run(double seconds) {
        double end = engine->time().realtime() + seconds;
        while (engine->time().realtime() < end - 1e-9) engine->frame(engine->config().frameTime);
    }
    bool load(const std::string& json) { return engine->loadSceneFromJson(json, "Test"); }
};

TEST_F(AudioTest, ClipsKnowTheirLengthFromTheDecodedFile) {
    ASSERT_NE(clip("Sounds/long"), nullptr);
    EXPECT_NEAR(clip("Sounds/long")->length(), 0.5, 1e-9);
    ASSERT_NE(clip("Sounds/tone"), nullptr);  // OGG Vorbis, 5512 frames at 22050 Hz
    EXPECT_NEAR(clip("Sounds/tone")->length(), 5512.0 / 22050.0, 1e-3);
    EXPECT_EQ(clip("Sounds/tone")->sampleRate(), 22050);
}

TEST_F(AudioTest, BadSoundFilesAreContentErrorsNamingTheField) {
    std::ofstream(content / "resources/Sounds/broken.wav") << "RIFF but not really a wave file";
    struct Case {
        const char* clip;
        const char* message;
    } cases[] = {
        {"Sounds/missing", "no sound 'Sounds/missing'"},
        {"Sounds/broken", "cannot decode broken.wav"},
        {"../outside", "must be relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        log.clear();
        std::string scene = std::string(R"({"objects":[{"name":"Speaker","components":[{"type":"SoundSource","clip":")") +
                            c.clip + R"("}]}]})";
        EXPECT_FALSE(load(scene));
        ASSERT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(c.message, LogLevel::Error)) << log.lines()[0].text;
        EXPECT_TRUE(log.contains("Speaker", LogLevel::Error));
        EXPECT_TRUE(log.contains("SoundSource.clip", LogLevel::Error));
    }
}

TEST_F(AudioTest, PlayingEndsWithTheClipOnRealTimeAndLoopsGoOn) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Once","components":[{"type":"SoundSource","clip":"Sounds/long"}]},
        {"name":"Looped","components":[{"type":"SoundSource","clip":"Sounds/short","loop":true}]},
        {"name":"Quiet","components":[{"type":"SoundSource","clip":"Sounds/long","playOnEnable":false}]}
    ]})"));
    SoundSource* once = source("Once");
    SoundSource* looped = source("Looped");
    EXPECT_TRUE(once->isPlaying());  // playOnEnable: plays as the scene loads
    EXPECT_FALSE(source("Quiet")->isPlaying());
    engine->time().setTimeScale(0);  // a paused game does not hold its sounds
    run(0.45);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.45, 1e-4);
    run(0.05);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_LT(looped->time(), 0.1);
    EXPECT_EQ(audio().startedCount("Sounds/long"), 1);
    EXPECT_EQ(audio().startedCount("Sounds/short"), 1);  // a loop is one start
    EXPECT_EQ(audio().soundingSourceCount(), 1);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheMainClip) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Hero","components":[
        {"type":"SoundSource","clip":"Sounds/long","playOnEnable":false,"volume":0.8}]}]})"));
    SoundSource* s = source("Hero");
    s->playOneShot(clip("Sounds/long"), 0.5f);
    run(0.2);
    s->playOneShot(clip("Sounds/short"));
    s->playOneShot(clip("Sounds/short"));
    s->play();
    EXPECT_EQ(s->oneShotCount(), 3);
    run(0.1);  // the two short ones end; the long one-shot and the main clip go on
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_TRUE(s->isPlaying());
    run(0.2);  // the long one-shot ends at 0.5 s; the main clip, started at 0.2 s, goes on
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());
    s->play();  // restarting the main clip leaves one-shots alone
    s->playOneShot(clip("Sounds/short"));
    s->play();
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_NEAR(s->time(), 0, 1e-9);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);

    const auto& started = audio().startedClips();
    ASSERT_EQ(started.size(), 7u);
    EXPECT_TRUE(started[0].oneShot);
    EXPECT_FLOAT_EQ(started[0].volume, 0.4f);
    EXPECT_EQ(started[0].source, "Hero");
    EXPECT_FALSE(started[3].oneShot);
    EXPECT_EQ(started[3].clip, "Sounds/long");
}

TEST_F(AudioTest, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Effect","components":[{"type":"SoundSource","clip":"Sounds/long"}]},
        {"name":"Music","components":[{"type":"SoundSource","clip":"Sounds/long","ignoreListenerPause":true}]}
    ]})"));
    SoundSource* effect = source("Effect");
    SoundSource* music = source("Music");
    run(0.1);
    audio().setListenerPaused(true);
    EXPECT_TRUE(audio().listenerPaused());
    effect->playOneShot(clip("Sounds/short"));  // started during the pause: waits with the rest
    run(0.3);
    EXPECT_NEAR(effect->time(), 0.1, 1e-4);
    EXPECT_EQ(effect->oneShotCount(), 1);
    EXPECT_TRUE(effect->isPlaying());  // held, not ended
    EXPECT_NEAR(music->time(), 0.4, 1e-4);
    run(0.1);
    EXPECT_FALSE(music->isPlaying());
    audio().setListenerPaused(false);
    run(0.1);
    EXPECT_EQ(effect->oneShotCount(), 0);
    EXPECT_NEAR(effect->time(), 0.2, 1e-4);
    run(0.3);
    EXPECT_FALSE(effect->isPlaying());  // ended 0.4 s late: the paused time did not count
}

TEST_F(AudioTest, ListenerVolumeAndPauseReachTheOutputExceptWhereIgnored) {
    watchOutput();
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Effect","components":[{"type":"SoundSource","clip":"Sounds/long","volume":0.5}]},
        {"name":"Camera","components":[{"type":"SoundSource","clip":"Sounds/long","volume":0.5,"ignoreListenerVolume":true}]},
        {"name":"Music","components":[{"type":"SoundSource","clip":"Sounds/long","ignoreListenerVolume":true,"ignoreListenerPause":true}]}
    ]})"));
    ASSERT_EQ(voices.size(), 3u);
    audio().setListenerVolume(0.2f);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.1f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.5f);
    EXPECT_FLOAT_EQ(voices[2].gain, 1.0f);
    audio().setListenerPaused(true);
    EXPECT_TRUE(voices[0].paused);
    EXPECT_TRUE(voices[1].paused);
    EXPECT_FALSE(voices[2].paused);
    source("Effect")->volume = 1;  // a volume set on a source is heard from the end of the frame
    engine->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.2f);
    source("Music")->pause();
    EXPECT_TRUE(voices[2].paused);
    audio().setListenerPaused(false);
    EXPECT_FALSE(voices[0].paused);
    EXPECT_TRUE(voices[2].paused);  // its own pause still holds it
    audio().setListenerVolume(7);   // clamped
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 1);
    source("Effect")->setTime(0.25f);
    EXPECT_EQ(voices.size(), 4u);
    EXPECT_FALSE(voices[0].alive);
    EXPECT_NEAR(voices[3].offset, 0.25, 1e-6);
    engine->loadSceneFromJson(R"({"objects":[]})", "Empty");
    for (auto& [id, v] : voices) EXPECT_FALSE(v.alive) << id;  // the scene's sounds end with it
}

TEST_F(AudioTest, ALoopStartedPartWayLoopsWholeOnTheOutput) {
    watchOutput();
    ASSERT_TRUE(load(R"({"objects":[{"name":"Cave","components":[{"type":"SoundSource","clip":"Sounds/long","loop":true}]}]})"));
    SoundSource* s = source("Cave");
    s->setTime(0.4f);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NEAR(voices[1].offset, 0.4, 1e-6);  // the output plays the tail from there
    run(0.05);
    EXPECT_EQ(voices.size(), 2u);
    run(0.1);  // past the loop point: the whole clip, looping, from the start
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(voices[1].alive);
    EXPECT_EQ(voices[2].offset, 0);
    EXPECT_TRUE(voices[2].loop);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.05, 0.02);
    run(1.0);
    EXPECT_EQ(voices.size(), 3u);  // and leaves it to loop by itself
}

TEST_F(AudioTest, PauseHoldsTheSourceAndUnpauseGoesOn) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"S","components":[{"type":"SoundSource","clip":"Sounds/long"}]}]})"));
    SoundSource* s = source("S");
    run(0.1);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    run(1.0);
    EXPECT_NEAR(s->time(), 0.1, 1e-4);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    run(0.35);
    EXPECT_TRUE(s->isPlaying());
    run(0.05);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisablingStopsAndEnablingWithPlayOnEnablePlaysAgain) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"S","components":[{"type":"SoundSource","clip":"Sounds/long"}]}]})"));
    Node* n = engine->find("S");
    SoundSource* s = n->get<SoundSource>();
    run(0.2);
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio().soundingSourceCount(), 0);
    s->play();
    s->playOneShot(clip("Sounds/short"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.count(LogLevel::Error), 1);  // one line, however often it is asked
    EXPECT_TRUE(log.contains("'S' is disabled", LogLevel::Error));
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    n->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->playOnEnable = false;
    n->setActive(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio().startedCount("Sounds/long"), 2);
}

TEST_F(AudioTest, SourcesAddedAtRunTimeAreIndependent) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Hero"}]})"));
    Node* hero = engine->find("Hero");
    auto* grass = hero->add<SoundSource>();
    auto* drum = hero->add<SoundSource>();
    grass->clip = clip("Sounds/short");  // no clip when it was enabled: nothing played
    drum->clip = clip("Sounds/long");
    drum->loop = true;
    EXPECT_FALSE(grass->isPlaying());
    grass->play();
    drum->play();
    EXPECT_EQ(hero->getAll<SoundSource>().size(), 2u);
    run(0.2);
    EXPECT_FALSE(grass->isPlaying());
    EXPECT_TRUE(drum->isPlaying());
    engine->destroy(drum);
    EXPECT_EQ(hero->getAll<SoundSource>().size(), 1u);
    engine->frame(engine->config().frameTime);  // a destroyed component goes at the frame end, its sound with it
    EXPECT_EQ(audio().soundingSourceCount(), 0);
    EXPECT_FALSE(grass->isPlaying());
}

TEST(AudioOutput, MissingSoundDeviceLeavesOneLineAndSilence) {
    log::setEcho(false);
    LogCapture log;
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        auto cfg = test::headlessConfig();
        cfg.headless = false;
        cfg.mute = false;
        cfg.windowHidden = true;
        Engine engine(cfg);
        EXPECT_FALSE(engine.service<Audio>()->audible());
        engine.runFrames(2);
    }
    if (saved) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    int audioLines = 0;
    for (const auto& l : log.lines()) audioLines += l.text.find("audio") != std::string::npos;
    EXPECT_EQ(audioLines, 1);
    EXPECT_TRUE(log.contains("no sound device"));
}

TEST(AudioOutput, MixerPlaysOverlappingVoicesOnMoreChannels) {
    log::setEcho(false);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerAudioBackend::open(error);
    if (!mixer) GTEST_SKIP() << "no sound device: " << error;
    std::vector<int16_t> samples(11025, 1000);  // half a second, mono
    auto clip = SoundClip::fromSamples(samples, 1, 22050);
    ASSERT_NE(clip, nullptr);
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(mixer->start(*clip, i % 2 ? 0.25 : 0, i % 3 == 0, 0.5f, i % 5 == 0));
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(voices.front(), 0);
    EXPECT_TRUE(std::adjacent_find(voices.begin(), voices.end()) == voices.end()) << "a channel given out twice";
    EXPECT_GE(mixer->channelCount(), 40);
    EXPECT_EQ(mixer->start(*clip, 0.75, false, 1, false), -1);  // past the end
    mixer->setGain(voices[3], 1);
    mixer->setPaused(voices[4], true);
    mixer->stop(voices[0]);
    EXPECT_EQ(mixer->start(*clip, 0, false, 1, false), voices[0]);  // a stopped channel is free again
    clip.reset();  // a clip going away while its voices play stops them, never dangles
    mixer.reset();
}

TEST(AudioOutput, ALoadedSoundIsKeptOnceAfterTheOutputMadeItsForm) {
    log::setEcho(false);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerAudioBackend::open(error);
    if (!mixer) GTEST_SKIP() << "no sound device: " << error;
    Engine engine(test::headlessConfig());
    SoundClip* clip = engine.resources().load<SoundClip>("Sounds/transition-open", &error);
    ASSERT_NE(clip, nullptr) << error;
    const double length = clip->length();
    const size_t decoded = clip->samples().size();
    ASSERT_GT(decoded, 0u);
    int voice = mixer->start(*clip, 0, false, 1, false);
    ASSERT_GE(voice, 0);
    // The output's own form is the sound now; the decoded samples are gone, the facts stay.
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_DOUBLE_EQ(clip->length(), length);
    // It plays again from that form, part-way too, without decoding anything.
    mixer->stop(voice);
    EXPECT_GE(mixer->start(*clip, length / 2, false, 1, false), 0);
    EXPECT_TRUE(clip->samples().empty());
    // An output that needs the samples again gets them back from the file, the same ones.
    ASSERT_TRUE(clip->restoreSamples());
    EXPECT_EQ(clip->samples().size(), decoded);
    // A clip made in memory has no file: it keeps its samples.
    auto made = SoundClip::fromSamples(std::vector<int16_t>(4000, 100), 1, 8000);
    ASSERT_GE(mixer->start(*made, 0, false, 1, false), 0);
    EXPECT_EQ(made->samples().size(), 4000u);
    made.reset();
    mixer.reset();
}

}  // namespace
