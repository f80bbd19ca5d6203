// The audio system: the global listener (volume and pause over every source) and the voices of
// all sound sources.
//
// The state of every voice (which clip, how far into it, paused or not) is kept here and timed
// by the clips' real lengths on real time, whatever the output. Headless runs, --mute and a
// machine without a sound device use a silent output; everything else uses the mixer. So a
// test, a replay and a player with sound all see the same sources playing in the same frames.
//
// Voices advance at the start of each frame by that frame's real duration: a sound started in
// frame N has been heard for (realtime now − realtime of N) seconds.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/core/System.h"

namespace eng {

class AudioBackend;
class Engine;

class Audio : public System {
public:
    explicit Audio(Engine& engine);
    ~Audio() override;


    // The listener's volume, 0..1 (clamped), scales every source that does not ignore it.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    // A paused listener holds every source that does not ignore the pause; they go on from
    // where they were when it is unpaused. Sources started meanwhile wait too.
    void setListenerPaused(bool paused);
    bool listenerPaused() const { return listenerPaused_; }

    // True when sound reaches a device (false headless, muted or without a device).
    bool audible() const;
    // Replaces the output (tests watch what reaches it). Sounds under way start again on the
    // new output where they are.
    void useBackend(std::unique_ptr<AudioBackend> backend);

    // Every clip started, main or one-shot, most recent last (the last kLogSize kept).
    struct StartedSound {
        std::string clip;    // resource path ("" for a clip made in memory)
        std::string source;  // path of the source's object
        bool oneShot = false;
        int64_t frame = 0;
        float volume = 1;    // source volume × one-shot scale, before the listener
    };
    static constexpr size_t kLogSize = 1024;
    const std::deque<StartedSound>& startedClips() const { return started_; }
    int startedCount(std::string_view clipPath) const;
    void clearStartedClips() { started_.clear(); }
    // Sources with a sound under way (playing or held).
    int soundingSourceCount() const { return int(sounding_.size()); }

    void beginFrame() override;
    void endFrame() override;

private:
    friend class SoundSource;
    using Voice = SoundSource::Voice;

    void startVoice(SoundSource& source, Voice& voice, bool oneShot);
    void stopVoice(Voice& voice);
    // (Re)starts the voice on the output at its position.
    void restartVoice(SoundSource& source, Voice& voice);
    // Pushes gains and pauses of a source's voices to the output.
    void sync(SoundSource& source);
    void syncAll();
    void seek(SoundSource& source, Voice& voice, double seconds);
    // Ends every sound of the source and drops it from the list.
    void release(SoundSource& source);
    void track(SoundSource& source);
    // Advances one voice; false once it has ended.
    bool advance(SoundSource& source, Voice& voice, double seconds);
    bool held(const SoundSource& source) const;
    float gain(const SoundSource& source, const Voice& voice) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    std::vector<SoundSource*> sounding_;
    std::deque<StartedSound> started_;
};

}  // namespace eng
