/*
 * Moves between the settings, credits and language panels by setting the boolean "up" on their
 * animators, and brings the pause menu in and out opposite to the settings panel when that opens
 * and closes. The sound and music switches are kept in PreferenceStore, not in this object: a
 * toggle writes the new value first and then tells the button and the music objects to update.
 * Panels, buttons and addresses are filled in through the fields registered at the end, and the
 * operations registered there are what buttons run.
 */
#include "settings/SettingsController.h"

#include "platform/core/Engine.h"
#include "level/UIController.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Browser.h"
#include "presentation/MenuScaler.h"
#include "settings/BackgroundMusic.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
constexpr float kShowButtonsDelay = 0.5f;  // seconds: the settings panel has slid out by then
const char* const kClickSound = "Sounds/menu-click";
// The click is played through the SoundSource on the node with this tag.
const char* const kMainCameraTag = "MainCamera";
}  // namespace

// A null panel is skipped, so a handle left empty needs no test at the call sites.
void SettingsController::setUp(Animator* panel, bool up) {
    if (panel) panel->setBool("up", up);
}

// Does nothing without a UIController or a pause menu, so opening and closing work the same
// outside a level.
void SettingsController::setPauseMenuUp(bool up) {
    if (UIController::instance)
        if (Animator* pause = UIController::instance->animPauseMenu.get()) pause->setBool("up", up);
}

void SettingsController::OpenSettingsPanel() {
    log::info("called");
    // The scaler is optional; when present it runs before the panel is told to slide in.
    if (MenuScaler* scaler = get<MenuScaler>()) scaler->Scale();
    setUp(settingsPanel.get(), true);
    setPauseMenuUp(false);
    if (Node* hide = buttonsToHide.get()) hide->setActive(false);
}

void SettingsController::CloseSettingsPanel() {
    setUp(settingsPanel.get(), false);
    setPauseMenuUp(true);
    // Real seconds: the panel also closes over a paused level, where scaled time stands still.
    if (node().activeInHierarchy()) startRoutine(showButtonsLater());
    else invoke("ShowButtons", kShowButtonsDelay);
}

// Used while the node is active; otherwise CloseSettingsPanel schedules ShowButtons by its name,
// so that string has to stay equal to the registered one.
Routine SettingsController::showButtonsLater() {
    co_await waitReal(kShowButtonsDelay);
    ShowButtons();
}

void SettingsController::ShowButtons() {
    if (Node* hide = buttonsToHide.get()) hide->setActive(true);
}

// Credits takes the place of settings. The pause menu and buttonsToHide are left alone, because
// closing credits leads back to settings and not out of it.
void SettingsController::OpenCreditsPanel() {
    log::info("called");
    setUp(settingsPanel.get(), false);
    setUp(creditsPanel.get(), true);
}

void SettingsController::CloseCreditsPanel() {
    setUp(settingsPanel.get(), true);
    setUp(creditsPanel.get(), false);
}

void SettingsController::OpenLanguagePanel() {
    log::info("called");
    setUp(settingsPanel.get(), false);
    setUp(languagePanel.get(), true);
}

void SettingsController::CloseLanguagePanel() {
    log::info("called");
    setUp(languagePanel.get(), false);
    setUp(settingsPanel.get(), true);
}

void SettingsController::SoundToggle() {
    // With nothing saved the default is 1, so the first press reads 1 and saves 0.
    if (PreferenceStore::GetInt(SavedKeys::kSoundOn, SavedKeys::kSoundOnDefault) != 0) {
        PreferenceStore::SetInt(SavedKeys::kSoundOn, 0);
    } else {
        PreferenceStore::SetInt(SavedKeys::kSoundOn, 1);
        // A missing camera, source or clip costs only the click; the switch is already saved.
        Node* cam = engine().findWithTag(kMainCameraTag);
        SoundSource* source = cam ? cam->get<SoundSource>() : nullptr;
        SoundClip* click = engine().resources().load<SoundClip>(kClickSound);
        if (source && click) source->playOneShot(click);
    }
    // Neither call is given the new state, so the value must be saved before both.
    if (ButtonTranslator* b = soundButton.get()) b->UpdateLanguage();
    BackgroundMusic::UpdateAll();
}

void SettingsController::MusicToggle() {
    int was = PreferenceStore::GetInt(SavedKeys::kMusicOn, SavedKeys::kMusicOnDefault);
    // Any value but 0 counts as on: 0 becomes 1, and 1 becomes 0.
    PreferenceStore::SetInt(SavedKeys::kMusicOn, was == 0 ? 1 : 0);
    if (ButtonTranslator* b = musicButton.get()) b->UpdateLanguage();
    BackgroundMusic::UpdateAll();
}

// The page buttons pass their content field on unchanged, so an address is changed in content and
// not here.
void SettingsController::FbButton() { Browser::open(FbUrl); }
void SettingsController::InstagramButton() { Browser::open(InstagramUrl); }
void SettingsController::TwitterButton() { Browser::open(TwitterUrl); }
void SettingsController::YoutubeButton() { Browser::open(YoutubeUrl); }
void SettingsController::WebsiteButton() { Browser::open(WebsiteUrl); }
void SettingsController::CreatorButton() { Browser::open(CreatorUrl); }

namespace {
const Registrar<SettingsController> kRegister("SettingsController", [](TypeBuilder<SettingsController>& t) {
    t.field("settingsPanel", &SettingsController::settingsPanel);
    t.field("languagePanel", &SettingsController::languagePanel);
    t.field("creditsPanel", &SettingsController::creditsPanel);
    t.field("musicButton", &SettingsController::musicButton);
    t.field("soundButton", &SettingsController::soundButton);
    t.field("buttonsToHide", &SettingsController::buttonsToHide);
    t.field("WebsiteUrl", &SettingsController::WebsiteUrl);
    t.field("CreatorUrl", &SettingsController::CreatorUrl);
    t.field("FbUrl", &SettingsController::FbUrl);
    t.field("InstagramUrl", &SettingsController::InstagramUrl);
    t.field("TwitterUrl", &SettingsController::TwitterUrl);
    t.field("YoutubeUrl", &SettingsController::YoutubeUrl);
    // Renaming one of these strings cuts off whatever refers to the operation by name, including
    // the delayed ShowButtons call above.
    t.op("OpenSettingsPanel", &SettingsController::OpenSettingsPanel);
    t.op("CloseSettingsPanel", &SettingsController::CloseSettingsPanel);
    t.op("ShowButtons", &SettingsController::ShowButtons);
    t.op("OpenCreditsPanel", &SettingsController::OpenCreditsPanel);
    t.op("CloseCreditsPanel", &SettingsController::CloseCreditsPanel);
    t.op("OpenLanguagePanel", &SettingsController::OpenLanguagePanel);
    t.op("CloseLanguagePanel", &SettingsController::CloseLanguagePanel);
    t.op("SoundToggle", &SettingsController::SoundToggle);
    t.op("MusicToggle", &SettingsController::MusicToggle);
    t.op("FbButton", &SettingsController::FbButton);
    t.op("InstagramButton", &SettingsController::InstagramButton);
    t.op("TwitterButton", &SettingsController::TwitterButton);
    t.op("YoutubeButton", &SettingsController::YoutubeButton);
    t.op("WebsiteButton", &SettingsController::WebsiteButton);
    t.op("CreatorButton", &SettingsController::CreatorButton);
});
}  // namespace
