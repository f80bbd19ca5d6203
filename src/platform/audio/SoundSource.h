// A sound source on an object: one main clip (play, pause, stop, loop) and any number of
// one-shot clips played on top of it. An object may carry several sources; sources may be
// added at run time (node.add<SoundSource>()).
//
// Time: sounds run on real time (a time scale of 0 does not hold them), except while paused,
// by pause() or by the listener's pause (see Audio).
//
// Playing needs the source enabled and its object active: play() on a disabled source does
// nothing (logged once per source). Disabling the source or deactivating its object stops
// every sound of it; enabling it again with playOnEnable set plays the clip from the start.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class Audio;
class SoundClip;

class SoundSource : public Component {
public:
    SoundClip* clip = nullptr;          // the main clip
    float volume = 1;                   // 0..1, for the main clip and the one-shots; read live
    bool loop = false;                  // the main clip starts over at its end; taken at play()
    // Plays the clip whenever the source becomes enabled and active (also when its scene
    // loads). On by default, as in the engines our content comes from: content that wants a
    // silent source says "playOnEnable": false.
    bool playOnEnable = true;
    bool ignoreListenerPause = false;   // keeps playing while the listener is paused
    bool ignoreListenerVolume = false;  // ignores the listener's volume

    // Plays the main clip from its start (restarting it if it plays); clears a pause.
    // One-shots already playing go on. Nothing happens without a clip.
    void play();
    // Plays c once on top of whatever this source plays, at volume × volumeScale. One-shots
    // overlap freely, never loop, and end with stop() or when the source is disabled.
    void playOneShot(SoundClip* c, float volumeScale = 1);
    // Ends the main clip and every one-shot.
    void stop();
    // Holds every sound of this source where it is; unPause() goes on from there.
    void pause();
    void unPause();

    // True while the main clip or any one-shot is under way and the source is not paused by
    // pause(). The listener's pause does not make it false: held sounds go on when it lifts.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip (0 when it is not playing); setTime jumps within it.
    float time() const;
    void setTime(float seconds);
    // One-shots under way (tests).
    int oneShotCount() const { return int(oneShots_.size()); }

    ~SoundSource() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Audio;
    struct Voice {
        const SoundClip* clip = nullptr;
        float volumeScale = 1;
        double position = 0;  // seconds into the clip
        bool loop = false;
        bool fromOffset = false;  // started part-way: the output restarts it whole at the loop point
        int handle = -1;          // the backend's voice
    };

    Audio* audioForPlay(const char* what);
    bool hasVoices() const { return main_.has_value() || !oneShots_.empty(); }

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    bool warnedDisabled_ = false;
    Audio* audio_ = nullptr;  // set while this source is in the audio system's list
};

}  // namespace eng
