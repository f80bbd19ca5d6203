// A sound loaded by resource path ("Sounds/jump" reads resources/Sounds/jump.ogg or .wav).
// The file is opened and checked at load. A short sound is decoded once on a worker thread while
// the rest of the scene loads; the first question about its samples or length waits for that.
// Its length is known from the real samples (headless runs time their sounds by it) and the
// samples are kept until the sound output has made its own form of them; then only that form is
// kept. A long sound (music, ambience) is never decoded whole: its length comes from the file's
// header, it keeps no samples, and the output decodes it a little at a time as it plays.
#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Resources.h"

namespace eng {

class Resources;

class SoundClip : public Resource {
public:
    // Length in seconds of one play-through.
    double length() const { return settle().length_; }
    int sampleRate() const { return rate_; }  // frames per second
    int channels() const { return channels_; }
    int64_t frameCount() const { return settle().frames_; }
    // Interleaved signed 16-bit samples, frameCount() * channels() of them; empty once the
    // sound output holds the sound in its own form, and for a streamed sound until
    // restoreSamples() decodes it whole.
    const std::vector<int16_t>& samples() const { return settle().samples_; }
    // Decodes the file again when the samples were let go (an output of another format needs
    // them) or were never kept (a streamed sound); false when there is nothing to decode from.
    bool restoreSamples() const;
    // Hands the samples over to the sound output: moved out of a clip loaded from a file (which
    // can decode them again), copied from a clip made in memory (which has nothing else).
    std::vector<int16_t> releaseSamples() const;
    // True for a long sound loaded from a file: played by decoding it as it goes.
    bool streamed() const { return streamed_; }
    // The file the sound was loaded from ("" for clips made in memory).
    const std::string& file() const { return file_; }

    // A clip made in memory (tests, generated effects). rate > 0, channels 1..8.
    static std::unique_ptr<SoundClip> fromSamples(std::vector<int16_t> samples, int channels, int rate);
    // Resources hook: decodes the .ogg or .wav of the path; nullptr with error filled on failure.
    static std::unique_ptr<SoundClip> loadResource(Resources& resources, const std::string& path, std::string& error);

    // The playback form the audio output made of this clip (converted to its device format),
    // kept with the clip so it is made once. Engine-internal.
    const std::shared_ptr<void>& playbackData() const { return playback_; }
    // With holdsAll, the playback form is the whole sound: a clip loaded from a file then lets
    // its own samples go, so the sound is not kept twice.
    void setPlaybackData(std::shared_ptr<void> data, bool holdsAll = false) const;

private:
    struct Decoded {
        std::vector<int16_t> samples;
        std::string error;
    };
    static std::unique_ptr<SoundClip> decode(const std::filesystem::path& file, const std::string& path, std::string& error,
                                             bool inBackground);
    // Waits for the decoding worker, if one is still out, and takes what it made.
    const SoundClip& settle() const;
    mutable std::future<Decoded> decoding_;
    mutable std::vector<int16_t> samples_;
    std::string file_;  // the file it was decoded from ("" for clips made in memory)
    bool streamed_ = false;
    int channels_ = 1;
    int rate_ = 44100;
    mutable int64_t frames_ = 0;
    mutable double length_ = 0;
    mutable std::shared_ptr<void> playback_;
};

}  // namespace eng
