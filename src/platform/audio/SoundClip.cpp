#include "platform/audio/SoundClip.h"

#include <sndfile.h>


namespace eng {

namespace {
// Longer sounds than this are surely a mistake in the content (or a hostile file).
constexpr int64_t kMaxFrames = int64_t(48000) * 60 * 20;
constexpr int kMaxChannels = 8;

struct FileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
}  // namespace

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

bool SoundClip::restoreSamples() const {
    if (!samples_.empty()) return true;
    if (file_.empty()) return false;
    std::string error;
    auto again = decode(file_, file_, error);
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
    auto clip = decode(file, path, error);
    if (clip) clip->file_ = file.string();
    return clip;
}

std::unique_ptr<SoundClip> SoundClip::decode(const std::filesystem::path& file, const std::string& path, std::string& error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, FileCloser> in(sf_open(file.c_str(), SFM_READ, &info));
    if (!in) {
        error = "sound '" + path + "': cannot decode " + file.filename().string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate <= 0) {
        error = "sound '" + path + "': unsupported layout (" + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz)";
        return nullptr;
    }
    if (info.frames < 0 || info.frames > kMaxFrames) {
        error = "sound '" + path + "': too long (" + std::to_string(info.frames) + " frames)";
        return nullptr;
    }
    std::vector<int16_t> samples(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_short(in.get(), samples.data(), info.frames);
    if (sf_error(in.get()) != SF_ERR_NO_ERROR) {
        error = "sound '" + path + "': decoding " + file.filename().string() + " failed: " + sf_strerror(in.get());
        return nullptr;
    }
    // Some encoders state more frames than the stream holds: the samples decoded are the truth.
    samples.resize(size_t(got) * size_t(info.channels));
    return fromSamples(std::move(samples), info.channels, info.samplerate);
}

}  // namespace eng
