#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/SoundClip.h"
#include "platform/audio/StreamedVoice.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kFirstChannels = 16;

// A clip in the device's format, ready for the mixer. The chunk points into the store, which
// is 16-bit so that a clip already in the device's format is moved in, never copied.
struct Playback {
    int frequency = 0;
    unsigned format = 0;
    int channels = 0;
    int frameBytes = 0;
    std::vector<int16_t> store;
    size_t size = 0;  // bytes of the store that are sound
    uint8_t* data() { return reinterpret_cast<uint8_t*>(store.data()); }
    Mix_Chunk* chunk = nullptr;
    ~Playback() {
        // Stops any channel still playing it; safe after the device closed.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

int mixVolume(float gain) { return std::clamp(int(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

// Runs on the device's thread with the mixer locked: the stream writes itself over the silence.
void streamEffect(int, void* buffer, int bytes, void* voice) {
    static_cast<StreamedVoice*>(voice)->fill(static_cast<uint8_t*>(buffer), bytes);
}
}  // namespace

struct MixerAudioBackend::Channel {
    bool used = false;
    Mix_Chunk* tail = nullptr;     // a chunk over the end part of a clip, for a start part-way
    std::shared_ptr<void> keep;    // the clip's playback, alive while this channel plays it
    std::unique_ptr<StreamedVoice> stream;  // a streamed clip's decoder, read under the effect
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
    setOutputTap(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (int i = 0; i < int(channels_.size()); ++i) stop(i);
    channels_.clear();
    if (silentChunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(silentChunk_));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::channelCount() const { return int(channels_.size()); }

bool MixerAudioBackend::setOutputTap(OutputTap tap, void* user) {
    if (tap && SDL_AudioFormat(format_) != AUDIO_S16SYS) return false;
    // Set under the mixer's lock, so the device thread never sees half of it.
    Mix_SetPostMix(nullptr, nullptr);
    tap_ = tap;
    tapUser_ = user;
    if (tap)
        Mix_SetPostMix(
            [](void* self, Uint8* stream, int bytes) {
                auto* me = static_cast<MixerAudioBackend*>(self);
                me->tap_(reinterpret_cast<const int16_t*>(stream), bytes / 2, me->tapUser_);
            },
            this);
    return true;
}

int64_t MixerAudioBackend::streamedFrames(int voice) const {
    if (voice < 0 || voice >= int(channels_.size()) || !channels_[size_t(voice)].stream) return -1;
    return channels_[size_t(voice)].stream->framesDecoded();
}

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
    if (need == 1) {
        // The conversion needs room for its larger result: the one copy it cannot do without.
        size_t room = sourceBytes * size_t(std::max(1, cvt.len_mult));
        p->store.resize((room + 1) / 2);
        std::memcpy(p->data(), clip.samples().data(), sourceBytes);
        cvt.len = int(sourceBytes);
        cvt.buf = p->data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        p->size = size_t(cvt.len_cvt);
        p->store.resize((p->size + 1) / 2);
        p->store.shrink_to_fit();
    } else {
        p->store = clip.releaseSamples();
        p->size = p->store.size() * sizeof(int16_t);
    }
    if (p->size == 0) return nullptr;
    p->chunk = Mix_QuickLoad_RAW(p->data(), Uint32(p->size));
    if (!p->chunk) return nullptr;
    clip.setPlaybackData(p, true);
    return p;
}

int MixerAudioBackend::startStreamed(const SoundClip& clip, double offsetSeconds, bool loop, float gain, bool paused) {
    auto offset = int64_t(std::max(0.0, offsetSeconds) * clip.sampleRate());
    if (offset >= clip.frameCount()) return -1;
    if (!silentChunk_) {
        int frameBytes = int(SDL_AUDIO_BITSIZE(format_) / 8) * deviceChannels_;
        silentBytes_.assign(size_t(kChunkFrames) * size_t(frameBytes), SDL_AudioFormat(format_) == AUDIO_U8 ? 0x80 : 0);
        silentChunk_ = Mix_QuickLoad_RAW(silentBytes_.data(), Uint32(silentBytes_.size()));
        if (!silentChunk_) return -1;
    }
    std::string error;
    // Like a decoded clip, a voice started part-way plays to the end once; the audio system
    // starts the whole clip again at the loop point.
    auto stream = StreamedVoice::open(clip, offset, loop && offset == 0, {format_, deviceChannels_, frequency_}, error);
    if (!stream) {
        reportOnce(clip.file(), error + "; it stays silent");
        return -1;
    }
    int ch = freeChannel();
    if (ch < 0) return -1;
    Mix_Volume(ch, 0);
    if (Mix_PlayChannel(ch, static_cast<Mix_Chunk*>(silentChunk_), -1) < 0) return -1;
    if (paused) Mix_Pause(ch);
    // The stream joins only now, so a voice started held decodes nothing before it is let go;
    // until then the device may have mixed a piece of the silence, nothing more.
    if (Mix_RegisterEffect(ch, streamEffect, nullptr, stream.get()) == 0) {
        Mix_HaltChannel(ch);
        return -1;
    }
    Mix_Volume(ch, mixVolume(gain));
    Channel& c = channels_[size_t(ch)];
    c.used = true;
    c.stream = std::move(stream);
    return ch;
}

void MixerAudioBackend::reportOnce(const std::string& file, const std::string& text) {
    if (reported_.insert(file).second) log::error(text);
}

void MixerAudioBackend::reportFailure(Channel& c) {
    if (!c.stream || !c.stream->failed() || reported_.count(c.stream->file())) return;
    reportOnce(c.stream->file(), "sound '" + c.stream->file() + "': " + c.stream->failure() + "; it stays silent from there");
}

int MixerAudioBackend::start(const SoundClip& clip, double offsetSeconds, bool loop, float gain, bool paused) {
    if (clip.streamed()) return startStreamed(clip, offsetSeconds, loop, gain, paused);
    std::shared_ptr<void> keep = playbackFor(clip);
    if (!keep) return -1;
    auto* p = static_cast<Playback*>(keep.get());
    int ch = freeChannel();
    if (ch < 0) return -1;
    Mix_Chunk* chunk = p->chunk;
    Mix_Chunk* tail = nullptr;
    size_t offset = size_t(std::max(0.0, offsetSeconds) * frequency_) * size_t(p->frameBytes);
    if (offset > 0) {
        if (offset >= p->size) return -1;
        tail = Mix_QuickLoad_RAW(p->data() + offset, Uint32(p->size - offset));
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
    // Halting waits for the mixer, so no effect is still reading the stream when it goes.
    Mix_HaltChannel(voice);
    reportFailure(c);
    if (c.tail) Mix_FreeChunk(c.tail);
    c = Channel{};
}

void MixerAudioBackend::setGain(int voice, float gain) {
    if (voice < 0 || voice >= int(channels_.size()) || !channels_[size_t(voice)].used) return;
    Mix_Volume(voice, mixVolume(gain));
    // The audio system sets every voice's gain each frame: a stream's failure is seen here.
    reportFailure(channels_[size_t(voice)]);
}

void MixerAudioBackend::setPaused(int voice, bool paused) {
    if (voice < 0 || voice >= int(channels_.size()) || !channels_[size_t(voice)].used) return;
    if (paused) Mix_Pause(voice);
    else Mix_Resume(voice);
}

}  // namespace eng
