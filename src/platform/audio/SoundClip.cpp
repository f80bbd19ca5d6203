#include "platform/audio/SoundClip.h"

#include <sndfile.h>

#include <algorithm>
#include <semaphore>
#include <thread>

#include "platform/core/Log.h"

namespace eng {

namespace {
// Longer sounds than this are surely a mistake in the content (or a hostile file).
constexpr int64_t kMaxFrames = int64_t(48000) * 60 * 20;
constexpr int kMaxChannels = 8;
// Sounds longer than this (seconds) are streamed: music and ambience, never a short effect,
// which is decoded whole so that it starts at once and costs the output nothing to play.
constexpr double kStreamLongerThan = 5.0;

struct FileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SoundFile = std::unique_ptr<SNDFILE, FileCloser>;

// Decoders running at once: a scene loads dozens of sounds, the machine has a few cores.
std::counting_semaphore<16>& decoders() {
    static std::counting_semaphore<16> slots(std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 16));
    return slots;
}

// The whole stream as signed 16-bit samples; error set when the stream is damaged.
std::vector<int16_t> readAll(SNDFILE* in, const SF_INFO& info, const std::filesystem::path& file,
                             const std::string& path, std::string& error) {
    std::vector<int16_t> samples(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_short(in, samples.data(), info.frames);
    if (sf_error(in) != SF_ERR_NO_ERROR) {
        error = "sound '" + path + "': decoding " + file.filename().string() + " failed: " + sf_strerror(in);
        return {};
    }
    // Some encoders state more frames than the stream holds: the samples decoded are the truth.
    samples.resize(size_t(got) * size_t(info.channels));
    return samples;
}
}  // namespace

const SoundClip& SoundClip::settle() const {
    if (!decoding_.valid()) return *this;
    Decoded d = decoding_.get();
    if (!d.error.empty()) log::error(d.error + "; it stays silent");
    frames_ = int64_t(d.samples.size()) / channels_;
    length_ = double(frames_) / rate_;
    samples_ = std::move(d.samples);
    return *this;
}

std::unique_ptr<SoundClip> SoundClip::fromSamples(std::vector<int16_t> samples, int channels, int rate) {
    if (channels < 1 || channels > kMaxChannels || rate <= 0) return nullptr;
    auto clip = std::make_unique<SoundClip>();
    clip->channels_ = channels;
    clip->rate_ = rate;
    clip->frames_ = int64_t(samples.size()) / channels;
    samples.resize(size_t(clip->frames_ * channels));
    clip->samples_ = std::move(samples);
    clip->length_ = double(clip->frames_) / rate;
    return clip;
}

void SoundClip::setPlaybackData(std::shared_ptr<void> data, bool holdsAll) const {
    playback_ = std::move(data);
    if (holdsAll && playback_ && !file_.empty()) std::vector<int16_t>().swap(samples_);
}

std::vector<int16_t> SoundClip::releaseSamples() const {
    settle();
    if (file_.empty()) return samples_;
    return std::move(samples_);
}

bool SoundClip::restoreSamples() const {
    if (!samples_.empty()) return true;
    if (file_.empty()) return false;
    std::string error;
    auto again = decode(file_, file_, error, false);
    if (!again || again->channels_ != channels_ || again->rate_ != rate_) return false;
    samples_ = std::move(again->samples_);
    return !samples_.empty();
}

std::unique_ptr<SoundClip> SoundClip::loadResource(Resources& resources, const std::string& path, std::string& error) {
    std::filesystem::path file = resources.findFile(path, {".ogg", ".wav"});
    if (file.empty()) {
        error = "no sound '" + path + "' (looked for " + path + ".ogg and " + path + ".wav in resources)";
        return nullptr;
    }
    auto clip = decode(file, path, error, true);
    if (clip) clip->file_ = file.string();
    return clip;
}

std::unique_ptr<SoundClip> SoundClip::decode(const std::filesystem::path& file, const std::string& path, std::string& error,
                                             bool inBackground) {
    SF_INFO info{};
    SoundFile in(sf_open(file.c_str(), SFM_READ, &info));
    if (!in) {
        error = "sound '" + path + "': cannot decode " + file.filename().string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate <= 0) {
        error = "sound '" + path + "': unsupported layout (" + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz)";
        return nullptr;
    }
    if (info.frames == SF_COUNT_MAX) {
        // The decoder found no end to the stream: the file was cut short or damaged. A sound
        // whose length is unknown cannot be timed, so it stays silent rather than stop the scene.
        log::error("sound '" + path + "': " + file.filename().string() +
                   " is cut short or damaged (its length cannot be read); it stays silent");
        // Marked streamed with no frames, so no output ever tries to decode it again.
        auto silent = std::make_unique<SoundClip>();
        silent->channels_ = info.channels;
        silent->rate_ = info.samplerate;
        silent->streamed_ = true;
        return silent;
    }
    if (info.frames < 0 || info.frames > kMaxFrames) {
        error = "sound '" + path + "': too long (" + std::to_string(info.frames) + " frames)";
        return nullptr;
    }
    if (!inBackground) {
        std::vector<int16_t> samples = readAll(in.get(), info, file, path, error);
        if (!error.empty()) return nullptr;
        return fromSamples(std::move(samples), info.channels, info.samplerate);
    }
    auto clip = std::make_unique<SoundClip>();
    clip->channels_ = info.channels;
    clip->rate_ = info.samplerate;
    if (double(info.frames) > kStreamLongerThan * info.samplerate) {
        // The header's frame count is the length: the shipped files are checked to decode to
        // exactly that many frames, and an output that meets fewer plays silence for the rest.
        clip->streamed_ = true;
        clip->frames_ = info.frames;
        clip->length_ = double(info.frames) / info.samplerate;
        return clip;
    }
    clip->decoding_ = std::async(std::launch::async, [in = std::move(in), info, file, path]() mutable {
        decoders().acquire();
        Decoded d;
        d.samples = readAll(in.get(), info, file, path, d.error);
        in.reset();
        decoders().release();
        return d;
    });
    return clip;
}

}  // namespace eng
