/*
 * Decides at start which music object survives, then applies the saved switches to it. The static
 * `instance` carries the shared object from scene to scene, and onStart is where it is set, kept
 * or ended. UpdateSounds can be called again at any time to apply the current switches, and
 * UpdateAll does so for all the music objects it finds.
 */
#include "settings/BackgroundMusic.h"

#include "platform/core/Engine.h"
#include "level/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSource.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

BackgroundMusic* BackgroundMusic::instance = nullptr;

namespace {
// Positions in the scene list whose scenes share one music object (the title and the map).
bool sharesMusic(int buildIndex) { return buildIndex == 0 || buildIndex == 1; }
}  // namespace

void BackgroundMusic::onStart() {
    Scene* scene = engine().activeScene();
    // With no active scene the index is -1, which counts as a scene that does not share music.
    int index = scene ? scene->buildIndex() : -1;
    if (sharesMusic(index)) {
        if (!instance) {
            instance = this;
            engine().keepAcrossScenes(&node());
            if (SoundSource* music = get<SoundSource>()) {
                // The source may arrive with playOnEnable off, so the survivor turns it on for
                // later enables and starts the tune itself if it is already active.
                music->playOnEnable = true;
                if (music->isActiveAndEnabled()) music->play();
            }
        } else {
            // This object is normally among those destroyed here, which is why the destroyed check
            // below is needed.
            for (BackgroundMusic* other : engine().findAll<BackgroundMusic>(true))
                if (other != instance) engine().destroy(&other->node());
        }
    } else if (instance) {
        engine().destroy(&instance->node());
        // Cleared at once, so the rest of this call does not depend on when onDestroy runs.
        instance = nullptr;
    }
    if (node().destroyed()) {
        // This object is going away, so the switches are applied to the survivor instead.
        if (instance) instance->UpdateSounds();
        return;
    }
    UpdateSounds();
}

void BackgroundMusic::onDestroy() {
    // The comparison matters: a duplicate being destroyed must not clear the pointer to the
    // surviving object.
    if (instance == this) instance = nullptr;
}

void BackgroundMusic::UpdateSounds() {
    bool musicOn = PreferenceStore::GetInt(SavedKeys::kMusicOn, SavedKeys::kMusicOnDefault) == 1;
    // waitBGM is static, so it counts only while a hero exists; a value left over from a level
    // does not silence the menus.
    if (PlayerController::instance && PlayerController::waitBGM) musicOn = false;
    if (SoundSource* music = get<SoundSource>()) {
        music->setEnabled(musicOn);
        // The listener pause set below silences sound effects. Without this flag, switching those
        // off would stop the music too.
        music->ignoreListenerPause = true;
        music->ignoreListenerVolume = true;
    }
    if (Audio* audio = Engine::current().service<Audio>())
        audio->setListenerPaused(PreferenceStore::GetInt(SavedKeys::kSoundOn, SavedKeys::kSoundOnDefault) == 0);
}

void BackgroundMusic::UpdateAll() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    for (BackgroundMusic* music : engine->findAll<BackgroundMusic>(true)) music->UpdateSounds();
}

void BackgroundMusic::stopMusic() {
    if (SoundSource* music = get<SoundSource>()) music->setEnabled(false);
}

void BackgroundMusic::toggleMusic(bool on) {
    SoundSource* music = get<SoundSource>();
    if (!music) return;
    // Unlike UpdateSounds, this does not look at waitBGM; only the argument and the saved switch
    // decide.
    music->setEnabled(on && PreferenceStore::GetInt(SavedKeys::kMusicOn, SavedKeys::kMusicOnDefault) == 1);
}

namespace {
const eng::Registrar<BackgroundMusic> kRegister("BackgroundMusic", [](eng::TypeBuilder<BackgroundMusic>& t) {
    t.op("UpdateSounds", &BackgroundMusic::UpdateSounds);
    t.op("stopMusic", &BackgroundMusic::stopMusic);
    t.op("toggleMusic", &BackgroundMusic::toggleMusic);
});
}  // namespace
