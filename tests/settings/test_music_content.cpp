// The game's music as shipped: every tune loops without a click and all of them are mixed to one
// loudness, so switching scenes never jumps in level.
#include <cmath>
#include <string>

#include "platform/audio/SoundClip.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

const char* kTunes[] = {"Sounds/music-theme", "Sounds/level-music", "Sounds/music-ruins", "Sounds/music-volcano",
                        "Sounds/music-snow", "Sounds/music-fortress", "Sounds/music-boss", "Sounds/Victory"};
const char* kJingles[] = {"Sounds/progress-small", "Sounds/progress-medium", "Sounds/progress-large"};
constexpr double kMusicRmsDb = -21.5;   // what tools/sound levels every tune to
constexpr double kRmsToleranceDb = 1.0;

double rmsDb(const SoundClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples()) sum += double(s) * s;
    double rms = std::sqrt(sum / double(clip.samples().size())) / 32768.0;
    return 20 * std::log10(rms);
}

using MusicContent = test::EngineFixture;

TEST_F(MusicContent, TunesLoopWithoutAClickAtOneLoudness) {
    for (const char* path : kTunes) {
        SCOPED_TRACE(path);
        SoundClip* clip = engine->resources().load<SoundClip>(path);
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->restoreSamples());  // a tune is streamed: decode it whole to look at it
        EXPECT_GE(clip->length(), 7.5) << "a tune, not a blip";
        EXPECT_NEAR(rmsDb(*clip), kMusicRmsDb, kRmsToleranceDb);
        // the step from the last sample to the first is no bigger than the steps inside the tune
        const auto& s = clip->samples();
        int ch = clip->channels();
        size_t frames = size_t(clip->frameCount());
        double biggest = 0, total = 0;
        for (size_t i = 1; i < frames; ++i) {
            double d = std::abs(double(s[i * ch]) - s[(i - 1) * ch]);
            biggest = std::max(biggest, d);
            total += d;
        }
        double seam = std::abs(double(s[0]) - s[(frames - 1) * ch]);
        double typical = total / double(frames - 1);
        EXPECT_LT(seam, std::max(8 * typical, 0.05 * biggest)) << "seam " << seam << ", typical step " << typical;
    }
}

TEST_F(MusicContent, JinglesAreShortAndAtTheMusicLevel) {
    for (const char* path : kJingles) {
        SCOPED_TRACE(path);
        SoundClip* clip = engine->resources().load<SoundClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(clip->length(), 4.0);
        EXPECT_NEAR(rmsDb(*clip), kMusicRmsDb, kRmsToleranceDb);
    }
}

}  // namespace
