/*
 * Keeps one map from key to words for the whole run and refills it from a JSON file through a
 * coroutine. onCreate claims `instance`, keeps its object across scenes and starts loading the
 * saved language. LoadLocalizedText empties the map and starts loadRoutine, which checks the name,
 * waits for the file, parses it, moves the new map in and has the labels look their words up
 * again. Loads may overlap, and latestLoad_ decides which of them may write the map.
 */
#include "localization/LocalizationManager.h"

#include "platform/core/Engine.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizedText.h"
#include "platform/content/ContentRequest.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

LocalizationManager* LocalizationManager::instance = nullptr;

namespace {
constexpr std::string_view kTableSuffix = ".json";
}

// Dots, slashes, digits and capitals all fail, so an accepted name cannot lead out of the tables'
// folder: "english" passes, "English" and "../x" do not.
bool LocalizationManager::IsLanguageName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string LocalizationManager::SavedLanguage() {
    std::string lang = PreferenceStore::GetString(SavedKeys::kCurrentLanguage, SavedKeys::kCurrentLanguageDefault);
    return lang;
}

std::string LocalizationManager::Localize(const std::string& key) {
    if (instance) return instance->GetLocalizedValue(key);
    return "missing text";
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missingTextString : it->second;
}

void LocalizationManager::onCreate() {
    // A second manager leaves before it touches `instance` or starts a load, so the first one's
    // table stays as it is.
    if (instance && instance != this) {
        engine().destroy(&node());
        return;
    }
    instance = this;
    // Taken out from under its parent first, so that the kept object does not depend on a node of
    // the scene.
    if (node().parent()) node().setParent(nullptr);
    engine().keepAcrossScenes(&node());
    LoadLocalizedText(SavedLanguage() + std::string(kTableSuffix));
}

void LocalizationManager::onDestroy() {
    // A duplicate being destroyed also comes through here; the comparison stops it from clearing
    // the pointer to the manager that stays.
    if (instance == this) instance = nullptr;
}

// Look-ups give missingTextString from the clear until a load succeeds, also when the inactive
// check below ends the call.
void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    localizedText.clear();
    if (!node().activeInHierarchy()) {
        log::error("LocalizationManager: cannot load '" + log::excerpt(fileName) + "' while its object is inactive");
        return;
    }
    startRoutine(loadRoutine(fileName));
}

// fileName is taken by value: the coroutine outlives the call that started it, and a reference
// could dangle after the first wait.
Routine LocalizationManager::loadRoutine(std::string fileName) {
    std::string_view name(fileName);
    // The size test comes first, so ".json" alone (5 characters, not more than 5) is refused.
    // "english.json" has 12, and its first 12 - 5 = 7 characters go to IsLanguageName.
    bool valid = name.size() > kTableSuffix.size() && name.ends_with(kTableSuffix) &&
                 IsLanguageName(name.substr(0, name.size() - kTableSuffix.size()));
    if (!valid) {
        // The language comes from saved state: never let it name a file outside the tables.
        log::error("LocalizationManager: '" + log::excerpt(fileName) +
                   "' is not a language table name (lower-case letters a to z, then .json); no words are loaded");
        refreshLabels();
        co_return;
    }
    // The latest request wins: a table that arrives after a newer choice is dropped.
    const int mine = ++latestLoad_;
    ContentRequest request(std::string(kFolder) + fileName);
    // request lives in the coroutine's frame, so the reference in the condition stays valid across
    // the wait.
    co_await waitUntil([&request] { return request.done(); });
    // With two quick choices the first load holds 1 and the second 2; when the first file arrives,
    // 1 != 2 and it leaves without touching the map or the labels.
    if (mine != latestLoad_) co_return;
    if (!request.succeeded()) {
        log::error(request.error());
        refreshLabels();
        co_return;
    }
    LocalizationData data;
    std::string error;
    std::vector<std::string> problems;
    bool parsed = LocalizationData::parse(request.text(), data, error, problems);
    for (const std::string& p : problems) log::error("content error in " + request.path() + ": " + p);
    if (!parsed) {
        log::error("content error in " + request.path() + ": " + error + "; no words are loaded");
        refreshLabels();
        co_return;
    }
    std::unordered_map<std::string, std::string> table;
    for (auto& item : data.items) table.emplace(std::move(item.key), std::move(item.value));
    // The new map is built aside and moved in whole, before refreshLabels makes the labels read
    // it.
    localizedText = std::move(table);
    isReady = true;
    log::info("Data loaded, dictionary contains: " + std::to_string(localizedText.size()) + " entries");
    refreshLabels();
}

void LocalizationManager::refreshLabels() {
    for (LocalizedText* label : engine().findAll<LocalizedText>()) label->UpdateText();
}

namespace {
const Registrar<LocalizationManager> kRegister("LocalizationManager", [](TypeBuilder<LocalizationManager>& t) {
    t.field("missingTextString", &LocalizationManager::missingTextString);
    t.op("LoadLocalizedText", &LocalizationManager::LoadLocalizedText);
});
}  // namespace
