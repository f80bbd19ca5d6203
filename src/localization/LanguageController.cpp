/*
 * Turns a tap on a language button into a saved choice and a refresh of what is on screen.
 * onCreate reads the saved language, sets the marks and gives the buttons under `languages`
 * listeners that call ChangeLanguage. ChangeLanguage refreshes marks and pictures at once, while
 * the labels follow when the table load it starts has ended. OpenMenu and CloseMenu set the same
 * Animator flag, scaling before the one and after the other.
 */
#include "localization/LanguageController.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "localization/ButtonTranslator.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/interface/Button.h"
#include "presentation/MenuScaler.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
constexpr float kReScaleDelay = 0.3f;  // seconds after closing, when the slide-out is over

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

void LanguageController::onCreate() {
    currentLanguage = LocalizationManager::SavedLanguage();
    mark();
    Node* holder = languages.get();
    if (!holder) {
        log::error("LanguageController on '" + node().path() + "': 'languages' is not set; the menu offers no language");
        return;
    }
    for (Button* button : holder->getAllInChildren<Button>(true)) {
        // Lower case because the name becomes both the saved value and the file name: "English"
        // gives "english", then "english.json", and LocalizationManager refuses capitals.
        std::string language = lowered(button->node().name);
        // The listener keeps a Handle instead of `this` and resolves it at each tap, so a handle
        // that no longer resolves makes the tap do nothing.
        Handle<LanguageController> self(this);
        button->onClick.addListener([self, language] {
            if (LanguageController* c = self.get()) c->ChangeLanguage(language);
        });
    }
}

// Needs currentLanguage set first. Only the child's name is lower-cased for the comparison, so
// currentLanguage must already be lower case to match.
void LanguageController::mark() {
    log::info("called");
    Node* holder = languages.get();
    if (!holder) return;
    for (const auto& child : holder->children())
        if (Node* fill = child->find("itembg/fill")) fill->setActive(lowered(child->name) == currentLanguage);
}

void LanguageController::ChangeLanguage(const std::string& language) {
    log::info("called");
    // Saved before the loop below: UpdateLanguage takes no argument and shows the saved language's
    // picture, so a later save would leave the old pictures up.
    PreferenceStore::SetString(SavedKeys::kCurrentLanguage, language);
    currentLanguage = language;
    mark();
    for (ButtonTranslator* picture : engine().findAll<ButtonTranslator>(true)) picture->UpdateLanguage();
    if (LocalizationManager::instance) LocalizationManager::instance->LoadLocalizedText(language + ".json");
}

void LanguageController::OpenMenu() {
    if (MenuScaler* scaler = get<MenuScaler>()) scaler->Scale();
    if (Animator* anim = get<Animator>()) anim->setBool("up", true);
}

void LanguageController::CloseMenu() {
    if (Animator* anim = get<Animator>()) anim->setBool("up", false);
    invoke("ReScale", kReScaleDelay);
}

void LanguageController::ReScale() {
    if (MenuScaler* scaler = get<MenuScaler>()) scaler->ReScale();
}

namespace {
const Registrar<LanguageController> kRegister("LanguageController", [](TypeBuilder<LanguageController>& t) {
    t.field("currentLanguage", &LanguageController::currentLanguage);
    t.field("languages", &LanguageController::languages);
    t.op("ChangeLanguage", &LanguageController::ChangeLanguage);
    t.op("OpenMenu", &LanguageController::OpenMenu);
    t.op("CloseMenu", &LanguageController::CloseMenu);
    t.op("ReScale", &LanguageController::ReScale);
});
}  // namespace
