// The language menu: one button per language under `languages`, each named after its language
// (any case) with a selection mark at "itembg/fill". A tap saves the language, marks it,
// swaps the pictures with words and loads the language's table.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"

class LanguageController : public eng::Component {
public:
    std::string currentLanguage;
    eng::Handle<eng::Node> languages;

    // Saves and shows `language` (lower-case, as the table's file name).
    void ChangeLanguage(const std::string& language);
    // Slides the menu in ("up") and out; ReScale runs 0.3 s after closing.
    void OpenMenu();
    void CloseMenu();
    void ReScale();

    void onCreate() override;

private:
    void mark();
};
