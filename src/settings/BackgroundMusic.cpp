#include "settings/BackgroundMusic.h"

#include "level/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSource.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

void BackgroundMusic::UpdateSounds() {
    bool musicOn = PreferenceStore::GetInt(SavedKeys::kMusicOn, SavedKeys::kMusicOnDefault) == 1;
    if (PlayerController::instance && PlayerController::waitBGM) musicOn = false;
    if (SoundSource* music = get<SoundSource>()) {
        music->setEnabled(musicOn);
        music->ignoreListenerPause = true;
        music->ignoreListenerVolume = true;
    }
    if (Audio* audio = Audio::current())
        audio->setListenerPaused(PreferenceStore::GetInt(SavedKeys::kSoundOn, SavedKeys::kSoundOnDefault) == 0);
}

void BackgroundMusic::stopMusic() {
    if (SoundSource* music = get<SoundSource>()) music->setEnabled(false);
}

void BackgroundMusic::toggleMusic(bool on) {
    SoundSource* music = get<SoundSource>();
    if (!music) return;
    music->setEnabled(on && PreferenceStore::GetInt(SavedKeys::kMusicOn, SavedKeys::kMusicOnDefault) == 1);
}

namespace {
const eng::Registrar<BackgroundMusic> kRegister("BackgroundMusic", [](eng::TypeBuilder<BackgroundMusic>& t) {
    t.op("UpdateSounds", &BackgroundMusic::UpdateSounds);
    t.op("stopMusic", &BackgroundMusic::stopMusic);
    t.op("toggleMusic", &BackgroundMusic::toggleMusic);
});
}  // namespace
