#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/SoundClip.h"

namespace eng {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kFirstChannels = 16;

// A clip in the device's format, ready for the mixer. The chunk points into bytes.
struct Playback {
    int frequency = 0;
    unsigned format = 0;
    int channels = 0;
    int frameBytes = 0;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    ~Playback() {
        // Stops any channel still playing it; safe after the device closed.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

int mixVolume(float gain) { return std::clamp(int(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }
}  // namespace

struct MixerAudioBackend::Channel {
    bool used = false;
    Mix_Chunk* tail = nullptr;     // a chunk over the end part of a clip, for a start part-way
    std::shared_ptr<void> keep;    // the clip's playback, alive while this channel plays it
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, unsigned format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels) {
    channels_.resize(size_t(Mix_AllocateChannels(kFirstChannels)));
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (int i = 0; i < int(channels_.size()); ++i) stop(i);
    channels_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::channelCount() const { return int(channels_.size()); }

int MixerAudioBackend::freeChannel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].used) return int(i);
    // All taken: double them. Channels of ended voices are ours to reuse, never the mixer's
    // pick, so a handle always means the voice it was given to.
    int before = int(channels_.size());
    int now = Mix_AllocateChannels(std::max(kFirstChannels, before * 2));
    if (now <= before) return -1;
    channels_.resize(size_t(now));
    return before;
}

std::shared_ptr<void> MixerAudioBackend::playbackFor(const SoundClip& clip) {
    if (auto* p = static_cast<Playback*>(clip.playbackData().get()))
        if (p->frequency == frequency_ && p->format == format_ && p->channels == deviceChannels_) return clip.playbackData();
    if (clip.samples().empty() && !clip.restoreSamples()) return nullptr;

    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels()), clip.sampleRate(), SDL_AudioFormat(format_),
                                 Uint8(deviceChannels_), frequency_);
    if (need < 0) return nullptr;
    auto p = std::make_shared<Playback>();
    p->frequency = frequency_;
    p->format = format_;
    p->channels = deviceChannels_;
    p->frameBytes = int(SDL_AUDIO_BITSIZE(format_) / 8) * deviceChannels_;
    size_t sourceBytes = clip.samples().size() * sizeof(int16_t);
    p->bytes.resize(sourceBytes * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(p->bytes.data(), clip.samples().data(), sourceBytes);
    if (need == 1) {
        cvt.len = int(sourceBytes);
        cvt.buf = p->bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        p->bytes.resize(size_t(cvt.len_cvt));
    } else {
        p->bytes.resize(sourceBytes);
    }
    p->bytes.shrink_to_fit();
    if (p->bytes.empty()) return nullptr;
    p->chunk = Mix_QuickLoad_RAW(p->bytes.data(), Uint32(p->bytes.size()));
    if (!p->chunk) return nullptr;
    clip.setPlaybackData(p, true);
    return p;
}

int MixerAudioBackend::start(const SoundClip& clip, double offsetSeconds, bool loop, float gain, bool paused) {
    std::shared_ptr<void> keep = playbackFor(clip);
    if (!keep) return -1;
    auto* p = static_cast<Playback*>(keep.get());
    int ch = freeChannel();
    if (ch < 0) return -1;
    Mix_Chunk* chunk = p->chunk;
    Mix_Chunk* tail = nullptr;
    size_t offset = size_t(std::max(0.0, offsetSeconds) * frequency_) * size_t(p->frameBytes);
    if (offset > 0) {
        if (offset >= p->bytes.size()) return -1;
        tail = Mix_QuickLoad_RAW(p->bytes.data() + offset, Uint32(p->bytes.size() - offset));
        if (!tail) return -1;
        chunk = tail;
        loop = false;  // the audio system restarts the whole clip at the loop point
    }
    // Silent until paused or given its gain, so a held voice never blips.
    Mix_Volume(ch, 0);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        if (tail) Mix_FreeChunk(tail);
        return -1;
    }
    if (paused) Mix_Pause(ch);
    Mix_Volume(ch, mixVolume(gain));
    Channel& c = channels_[size_t(ch)];
    c.used = true;
    c.tail = tail;
    c.keep = std::move(keep);
    return ch;
}

void MixerAudioBackend::stop(int voice) {
    if (voice < 0 || voice >= int(channels_.size())) return;
    Channel& c = channels_[size_t(voice)];
    if (!c.used) return;
    Mix_HaltChannel(voice);
    if (c.tail) Mix_FreeChunk(c.tail);
    c = Channel{};
}

void MixerAudioBackend::setGain(int voice, float gain) {
    if (voice >= 0 && voice < int(channels_.size()) && channels_[size_t(voice)].used) Mix_Volume(voice, mixVolume(gain));
}

void MixerAudioBackend::setPaused(int voice, bool paused) {
    if (voice < 0 || voice >= int(channels_.size()) || !channels_[size_t(voice)].used) return;
    if (paused) Mix_Pause(voice);
    else Mix_Resume(voice);
}

}  // namespace eng
