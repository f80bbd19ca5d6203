/*
 * Starts, holds and ends the voices of a sound source: their state is kept here, and the output is
 * left to the Audio service. Calls that start a sound go through audioForPlay(), which fetches
 * that service from the engine. The others use audio_, and when it is null they have nothing to
 * pass on. Pausing and unpausing change just paused_ and then call sync().
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/audio/SoundClip.h"

namespace eng {

namespace {
const Registrar<SoundSource> kRegister("SoundSource", [](TypeBuilder<SoundSource>& t) {
    t.field("clip", &SoundSource::clip);
    t.field("volume", &SoundSource::volume);
    t.field("loop", &SoundSource::loop);
    t.field("playOnEnable", &SoundSource::playOnEnable);
    t.field("ignoreListenerPause", &SoundSource::ignoreListenerPause);
    t.field("ignoreListenerVolume", &SoundSource::ignoreListenerVolume);
    t.op("Play", &SoundSource::play);
    t.op("Stop", &SoundSource::stop);
    t.op("Pause", &SoundSource::pause);
    t.op("UnPause", &SoundSource::unPause);
});
}  // namespace

SoundSource::~SoundSource() {
    if (audio_) audio_->release(*this);
}

// A null result means the call was refused, so callers test it before they touch main_, oneShots_
// or paused_.
Audio* SoundSource::audioForPlay(const char* what) {
    if (!isActiveAndEnabled()) {
        // Game code often asks every frame; one line is enough to find the cause.
        if (!warnedDisabled_) log::error(std::string("sound source on '") + node().path() + "' is disabled or inactive: " + what + " ignored");
        warnedDisabled_ = true;
        return nullptr;
    }
    return Engine::current().service<Audio>();
}

void SoundSource::play() {
    if (!clip) return;
    Audio* audio = audioForPlay("play");
    if (!audio) return;
    // The old voice has to go first: the assignment to main_ below resets its handle to -1.
    if (main_) audio->stopVoice(*main_);
    paused_ = false;
    main_ = Voice{clip, 1, 0, loop, false, -1};
    audio->startVoice(*this, *main_, false);
    audio->sync(*this);  // one-shots held by an earlier pause() go on too
}

void SoundSource::playOneShot(SoundClip* c, float volumeScale) {
    if (!c) {
        log::error("sound source on '" + node().path() + "': playOneShot without a clip");
        return;
    }
    Audio* audio = audioForPlay("playOneShot");
    if (!audio) return;
    // paused_ is left as it is, unlike in play(). A later push_back may move the voices, so a
    // reference to one holds only until then.
    oneShots_.push_back(Voice{c, volumeScale, 0, false, false, -1});
    audio->startVoice(*this, oneShots_.back(), true);
}

void SoundSource::stop() {
    paused_ = false;
    if (audio_) audio_->release(*this);
}

void SoundSource::pause() {
    if (!hasVoices() || paused_) return;
    paused_ = true;
    if (audio_) audio_->sync(*this);
}

void SoundSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (audio_) audio_->sync(*this);
}

bool SoundSource::isPlaying() const { return hasVoices() && !paused_; }

float SoundSource::time() const { return main_ ? float(main_->position) : 0.0f; }

void SoundSource::setTime(float seconds) {
    // Written as !(seconds >= 0) so that NaN is refused along with negative times.
    if (!main_ || !audio_ || !(seconds >= 0)) return;
    audio_->seek(*this, *main_, seconds);
}

void SoundSource::onEnable() {
    if (playOnEnable && clip) play();
}

void SoundSource::onDisable() { stop(); }

void SoundSource::onDestroy() { stop(); }

}  // namespace eng
