// Real sound output through the mixer library: one mixer channel per voice, more channels
// allocated when all are taken. A short clip plays from its converted samples; a streamed
// (long) clip plays as a looping silent chunk whose channel effect writes the clip over it,
// decoded as the device asks, so gain, pause and stop are the mixer's own for both kinds.
// Engine-internal.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default sound device; nullptr, with the reason in error, when there is none.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;

    int start(const SoundClip& clip, double offsetSeconds, bool loop, float gain, bool paused) override;
    void stop(int voice) override;
    void setGain(int voice, float gain) override;
    void setPaused(int voice, bool paused) override;
    bool audible() const override { return true; }

    // Mixer channels allocated so far (grows, never shrinks while open).
    int channelCount() const;
    // Frames of its clip a streamed voice has decoded so far, counting loops; -1 for a voice
    // that is not streamed (tests watch a stream advance).
    int64_t streamedFrames(int voice) const;
    // Watches what reaches the device (tests, a level meter): called on the device's thread
    // with each mixed block as 16-bit samples. False, and nothing set, when the device is not
    // 16-bit. A null tap removes it.
    using OutputTap = void (*)(const int16_t* samples, int count, void* user);
    bool setOutputTap(OutputTap tap, void* user);

private:
    struct Channel;
    MixerAudioBackend(int frequency, unsigned format, int channels);
    int freeChannel();
    std::shared_ptr<void> playbackFor(const SoundClip& clip);
    int startStreamed(const SoundClip& clip, double offsetSeconds, bool loop, float gain, bool paused);
    // Logs, once per file, a stream that failed while it played.
    void reportFailure(Channel& c);
    void reportOnce(const std::string& file, const std::string& text);

    int frequency_;
    unsigned format_;
    int deviceChannels_;
    std::vector<Channel> channels_;
    std::vector<uint8_t> silentBytes_;  // what a streamed voice's channel plays under its effect
    void* silentChunk_ = nullptr;       // the Mix_Chunk over silentBytes_
    std::set<std::string> reported_;    // files whose failure was logged
    OutputTap tap_ = nullptr;
    void* tapUser_ = nullptr;
};

}  // namespace eng
