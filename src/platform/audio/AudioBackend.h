// Where the sounds of the audio system go. The audio system keeps the state of every voice
// itself (what plays, how far it has got, paused or not), timed by the clips' real lengths,
// so game logic sees the same thing whether the output is a sound card or nothing at all.
// A backend only renders that state. Engine-internal.
#pragma once

namespace eng {

class SoundClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts clip at offsetSeconds into it, looping from the start when loop is set.
    // gain is 0..1. Returns the voice's handle, or -1 when it cannot be played.
    virtual int start(const SoundClip& clip, double offsetSeconds, bool loop, float gain, bool paused) = 0;
    // Ends a voice started by start(); the handle is free afterwards.
    virtual void stop(int voice) = 0;
    virtual void setGain(int voice, float gain) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    // True when sound really reaches a device.
    virtual bool audible() const = 0;
};

}  // namespace eng
