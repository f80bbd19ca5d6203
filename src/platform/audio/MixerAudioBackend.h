// Real sound output through the mixer library: one mixer channel per voice, more channels
// allocated when all are taken. Engine-internal.
#pragma once
#include <memory>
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

private:
    struct Channel;
    MixerAudioBackend(int frequency, unsigned format, int channels);
    int freeChannel();
    std::shared_ptr<void> playbackFor(const SoundClip& clip);

    int frequency_;
    unsigned format_;
    int deviceChannels_;
    std::vector<Channel> channels_;
};

}  // namespace eng
