/*
 * Picks a button's picture by building a resource path from the saved language, the node's name
 * and, for switches, the saved music and sound settings. Enabling the component refreshes the
 * picture, and UpdateLanguage does so again after a setting changes. Area buttons leave this
 * naming scheme: once UpdateButton has run, their picture depends on the lock state instead. Both
 * ways end in show, which checks the language before loading.
 */
#include "localization/ButtonTranslator.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "flow/MapLockController.h"
#include "localization/LocalizationManager.h"
#include "platform/interface/Image.h"
#include "platform/render/Sprite.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
const char* kRoot = "TransltableUIs/";

std::string lowered(std::string s) {
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Music-On / Sound-Off ...: the switch's folder is the name up to its first "-".
std::string switchPath(const std::string& name, const std::string& language, const char* what, bool on) {
    // "Music-On" gives the folder "Music". Without a dash find returns npos and the whole name is
    // the folder.
    std::string folder = name.substr(0, name.find('-'));
    return kRoot + language + "/" + folder + "/" + what + (on ? "-On" : "-Off");
}
}  // namespace

// The order of the tests matters: a switch name usually has a dash too, so music and sound are
// tried before the general dash rule. With language "English", "Menu-Play" ends in
// "English/Menu/Play" and plain "Jump" in "English/Gameplay/Jump".
std::string ButtonTranslator::PicturePath(const std::string& name, const std::string& language, bool musicOn, bool soundOn) {
    std::string lower = lowered(name);
    if (lower.find("music") != std::string::npos) return switchPath(name, language, "Music", musicOn);
    if (lower.find("sound") != std::string::npos) return switchPath(name, language, "Sound", soundOn);
    if (name.find('-') != std::string::npos) {
        std::string path = name;
        // Each dash becomes a folder level, not just the first.
        std::replace(path.begin(), path.end(), '-', '/');
        return kRoot + language + "/" + path;
    }
    return kRoot + language + "/Gameplay/" + name;
}

void ButtonTranslator::onEnable() { UpdateLanguage(); }

void ButtonTranslator::UpdateLanguage() {
    if (manualUpdate) {
        UpdateButton();
        return;
    }
    std::string language = LocalizationManager::SavedLanguage();
    // Both switches are read for every button, though the path uses them only for music and sound
    // names.
    bool musicOn = PreferenceStore::GetInt(SavedKeys::kMusicOn, SavedKeys::kMusicOnDefault) != 0;
    bool soundOn = PreferenceStore::GetInt(SavedKeys::kSoundOn, SavedKeys::kSoundOnDefault) != 0;
    show(PicturePath(node().name, language, musicOn, soundOn));
}

void ButtonTranslator::UpdateButton() {
    // Remembered so that later enables and language changes come back here instead of deriving a
    // path from the node's name.
    manualUpdate = true;
    std::string language = LocalizationManager::SavedLanguage();
    show(std::string(kRoot) + language + (MapLockController::unlockable ? "/AreaButtons/Unlocked" : "/AreaButtons/Locked"));
}

void ButtonTranslator::show(const std::string& path) {
    Image* image = get<Image>();
    if (!image) {
        log::error("ButtonTranslator on '" + node().path() + "': no Image on its object");
        return;
    }
    // The language is saved state and becomes part of the path: only plain names pass.
    std::string language = LocalizationManager::SavedLanguage();
    // Must come before the load, because path already contains the saved language.
    if (!LocalizationManager::IsLanguageName(language)) {
        log::error("ButtonTranslator on '" + node().path() + "': saved language '" + log::excerpt(language) +
                   "' is not a language name; the picture is left empty");
        image->sprite = nullptr;
        return;
    }
    std::string error;
    // A failed load assigns null, so the old language's picture does not linger.
    image->sprite = engine().resources().load<Sprite>(path, &error);
    if (!image->sprite) log::error("ButtonTranslator on '" + node().path() + "': " + error);
}

namespace {
const Registrar<ButtonTranslator> kRegister("ButtonTranslator", [](TypeBuilder<ButtonTranslator>& t) {
    t.field("manualUpdate", &ButtonTranslator::manualUpdate);
    t.op("UpdateLanguage", &ButtonTranslator::UpdateLanguage);
    t.op("UpdateButton", &ButtonTranslator::UpdateButton);
});
}  // namespace
