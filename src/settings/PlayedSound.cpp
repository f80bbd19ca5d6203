/*
 * Plays one clip on the first trigger entry, by whatever object, and then ignores later ones.
 */
#include "settings/PlayedSound.h"

#include "platform/core/Engine.h"

using namespace eng;

void PlayedSound::onStart() { audio = get<SoundSource>(); }

void PlayedSound::onTriggerEnter(const Contact&) {
    if (alreadyPlayed) return;
    SoundSource* source = audio.get();
    if (!source || !SoundToPlay) return;
    source->playOneShot(SoundToPlay, Volume);
    // Set only after a play, so an entry without a source or clip does not use up the one chance.
    alreadyPlayed = true;
}

namespace {
const Registrar<PlayedSound> kRegister("PlayedSound", [](TypeBuilder<PlayedSound>& t) {
    t.field("SoundToPlay", &PlayedSound::SoundToPlay);
    t.field("Volume", &PlayedSound::Volume);
    t.field("alreadyPlayed", &PlayedSound::alreadyPlayed);
});
}  // namespace
