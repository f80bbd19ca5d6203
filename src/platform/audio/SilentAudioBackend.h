// The backend that plays nothing: headless runs, --mute, and machines without a sound device.
// The audio system's own voice state still runs, so sources report playing exactly as with sound.
#pragma once
#include "platform/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend final : public AudioBackend {
public:
    int start(const SoundClip&, double, bool, float, bool) override { return 0; }
    void stop(int) override {}
    void setGain(int, float) override {}
    void setPaused(int, bool) override {}
    bool audible() const override { return false; }
};

}  // namespace eng
