/*
 * Plays the voices of sound sources through a replaceable backend, while keeping its own clock for
 * each voice. A source joins sounding_ when its first voice starts and leaves once it has none or
 * is released. beginFrame advances positions by unscaled time and ends or loops voices; endFrame
 * pushes current volumes and pauses to the output. Since positions are counted here, sounds start,
 * loop and end the same way on a silent backend.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundClip.h"

namespace eng {

namespace {
const SystemRegistrar<Audio> kRegister(30);

// Float sums of frame times land a hair short of a clip's end; this much counts as the end.
constexpr double kEndSlack = 1e-6;

// NaN would pass through std::clamp unchanged, so non-finite volumes become silence first.
float unitRange(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

std::unique_ptr<AudioBackend> openBackend(const EngineConfig& config) {
    if (config.headless || config.mute) return std::make_unique<SilentAudioBackend>();
    std::string error;
    if (auto mixer = MixerAudioBackend::open(error)) return mixer;
    log::info("audio: no sound device (" + error + "); the game runs silent");
    return std::make_unique<SilentAudioBackend>();
}
}  // namespace

Audio::Audio(Engine& engine) : engine_(engine), backend_(openBackend(engine.config())) { engine.provide<Audio>(this); }

Audio::~Audio() {
    // Sources can outlive this system, so each loses its voices and its pointer back here. Voices
    // must stop before the backend that owns their handles goes away.
    for (SoundSource* s : sounding_) {
        if (s->main_) stopVoice(*s->main_);
        for (auto& v : s->oneShots_) stopVoice(v);
        s->main_.reset();
        s->oneShots_.clear();
        s->audio_ = nullptr;
    }
    sounding_.clear();
    backend_.reset();
    // Withdraws the service only if no other instance has taken its place.
    if (engine_.service<Audio>() == this) engine_.provide<Audio>(nullptr);
}

bool Audio::audible() const { return backend_->audible(); }

void Audio::useBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Handles mean something only to the backend that issued them, so all voices stop on the old
    // one before the swap and restart on the new one from their kept positions. A null backend
    // changes nothing.
    for (SoundSource* s : sounding_) {
        if (s->main_) stopVoice(*s->main_);
        for (auto& v : s->oneShots_) stopVoice(v);
    }
    backend_ = std::move(backend);
    for (SoundSource* s : sounding_) {
        if (s->main_) restartVoice(*s, *s->main_);
        for (auto& v : s->oneShots_) restartVoice(*s, v);
    }
}

void Audio::setListenerVolume(float volume) {
    listenerVolume_ = unitRange(volume);
    syncAll();
}

void Audio::setListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    syncAll();
}

int Audio::startedCount(std::string_view clipPath) const {
    return int(std::count_if(started_.begin(), started_.end(), [&](const StartedSound& s) { return s.clip == clipPath; }));
}

bool Audio::held(const SoundSource& s) const { return s.paused_ || (listenerPaused_ && !s.ignoreListenerPause); }

float Audio::gain(const SoundSource& s, const Voice& v) const {
    float g = unitRange(s.volume) * unitRange(v.volumeScale);
    return s.ignoreListenerVolume ? g : g * listenerVolume_;
}

void Audio::track(SoundSource& source) {
    // A set audio_ marks a source as already listed, which keeps sounding_ free of duplicates.
    if (source.audio_) return;
    source.audio_ = this;
    sounding_.push_back(&source);
}

void Audio::startVoice(SoundSource& source, Voice& voice, bool oneShot) {
    track(source);
    restartVoice(source, voice);
    // The log holds at most kLogSize entries, the oldest leaving first. Seeks and backend changes
    // go through restartVoice alone and are not counted as starts.
    if (started_.size() >= kLogSize) started_.pop_front();
    started_.push_back({voice.clip->resourcePath(), source.node().path(), oneShot, engine_.time().frameCount(),
                        unitRange(source.volume) * unitRange(voice.volumeScale)});
}

void Audio::restartVoice(SoundSource& source, Voice& voice) {
    stopVoice(voice);
    voice.handle = backend_->start(*voice.clip, voice.position, voice.loop, gain(source, voice), held(source));
    // Remembers that the output began part-way, so advance can restart the whole clip at the first
    // wrap.
    voice.fromOffset = voice.position > 0;
}

void Audio::stopVoice(Voice& voice) {
    if (voice.handle >= 0) backend_->stop(voice.handle);
    voice.handle = -1;
}

void Audio::seek(SoundSource& source, Voice& voice, double seconds) {
    // Stops just short of the end, so a seek past it leaves a valid position and the next unpaused
    // advance ends or wraps the voice.
    voice.position = std::clamp(seconds, 0.0, std::max(0.0, voice.clip->length() - kEndSlack));
    if (backend_->audible()) restartVoice(source, voice);
}

void Audio::release(SoundSource& source) {
    if (source.main_) stopVoice(*source.main_);
    for (auto& v : source.oneShots_) stopVoice(v);
    source.main_.reset();
    source.oneShots_.clear();
    // A source that was never tracked, or was already released, is not in the list.
    if (!source.audio_) return;
    source.audio_ = nullptr;
    sounding_.erase(std::remove(sounding_.begin(), sounding_.end(), &source), sounding_.end());
}

void Audio::sync(SoundSource& s) {
    if (!backend_->audible()) return;
    bool h = held(s);
    auto push = [&](Voice& v) {
        if (v.handle < 0) return;
        backend_->setGain(v.handle, gain(s, v));
        backend_->setPaused(v.handle, h);
    };
    if (s.main_) push(*s.main_);
    for (auto& v : s.oneShots_) push(v);
}

void Audio::syncAll() {
    for (SoundSource* s : sounding_) sync(*s);
}

// Returns false once the voice has ended, which tells beginFrame to drop it. A held voice keeps
// its position and stays alive.
bool Audio::advance(SoundSource& source, Voice& v, double seconds) {
    if (held(source)) return true;
    v.position += seconds;
    double length = v.clip->length();
    if (v.position + kEndSlack < length) return true;
    // An empty clip ends even when looping, since fmod by 0 has no usable result.
    if (!v.loop || length <= 0) {
        stopVoice(v);
        return false;
    }
    // Keeps the overshoot, so loops do not drift: a 2 s clip at 2.25 continues at 0.25.
    v.position = std::fmod(v.position, length);
    if (v.fromOffset && backend_->audible()) {
        // The output played only the tail of a voice started part-way; from here on it loops
        // the whole clip itself (at most one frame behind the clock, which no ear notices).
        stopVoice(v);
        v.handle = backend_->start(*v.clip, 0, true, gain(source, v), false);
        v.fromOffset = false;
    }
    return true;
}

void Audio::beginFrame() {
    double dt = engine_.time().unscaledDeltaTime();
    for (SoundSource* s : sounding_) {
        if (s->main_ && !advance(*s, *s->main_, dt)) s->main_.reset();
        auto& shots = s->oneShots_;
        shots.erase(std::remove_if(shots.begin(), shots.end(), [&](Voice& v) { return !advance(*s, v, dt); }), shots.end());
    }
    // Sources whose sounds all ended leave the list.
    auto silent = [](SoundSource* s) {
        if (s->hasVoices()) return false;
        s->audio_ = nullptr;
        // A pause does not outlast the sounds it held; the source's next sound starts unpaused.
        s->paused_ = false;
        return true;
    };
    sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(), silent), sounding_.end());
}

void Audio::endFrame() {
    // Volumes set on sources during the frame reach the output here.
    syncAll();
}

}  // namespace eng
