// The words of the chosen language: loads its table from the content folder's languages/
// folder in the background and answers look-ups. One manager lives for the whole run (it sits
// on the title screen and survives every scene change); a second one destroys itself.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/GameComponent.h"

class LocalizationManager : public eng::Component {
public:
    static LocalizationManager* instance;

    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
    std::string missingTextString = "missing text";

    // The words for key in the loaded table, or missingTextString.
    std::string GetLocalizedValue(const std::string& key) const;
    // Empties the table at once and reads fileName ("english.json") in the background; when
    // the read ends, every label shows the new words. Only a lower-case language name plus
    // ".json" is accepted: anything else reads as a missing table, with an error line.
    void LoadLocalizedText(const std::string& fileName);

    // A language name the game accepts: one or more lower-case letters a to z.
    static bool IsLanguageName(std::string_view name);
    // The saved language, or "english" when none is saved (not checked: callers that build a
    // path from it check it with IsLanguageName).
    static std::string SavedLanguage();
    // The looked-up words, or "missing text" while there is no manager yet.
    static std::string Localize(const std::string& key);

    // Where the language tables sit inside the content folder.
    static constexpr const char* kFolder = "languages/";

    void onCreate() override;
    void onDestroy() override;

private:
    eng::Routine loadRoutine(std::string fileName);
    int latestLoad_ = 0;  // numbers the loads; only the latest may fill the table
    void refreshLabels();
};
