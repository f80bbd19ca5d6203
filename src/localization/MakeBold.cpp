/*
 * Sets a label's weight by looking for the saved language in `languages`, ignoring case. onEnable
 * finds the Text beside it and applies once; onFrame applies again when the text differs from
 * prevText, which is how a language change is noticed.
 */
#include "localization/MakeBold.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "localization/LocalizationManager.h"

using namespace eng;

namespace {
std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

void MakeBold::onEnable() {
    // Replaces whatever myText was set to as a field; without a Text here onFrame does nothing
    // either.
    myText = get<Text>();
    if (!myText) return;
    prevText = myText->text;
    apply();
}

void MakeBold::onFrame() {
    Text* label = myText.get();
    if (!label || label->text == prevText) return;
    prevText = label->text;
    apply();
}

void MakeBold::apply() {
    Text* label = myText.get();
    if (!label) return;
    // Reset first, so a label that was bold for the previous language loses the weight when no
    // listed name matches.
    label->fontStyle = Text::FontStyle::Normal;
    std::string current = lowered(LocalizationManager::SavedLanguage());
    for (const std::string& l : languages)
        if (lowered(l) == current) label->fontStyle = Text::FontStyle::Bold;
}

namespace {
const Registrar<MakeBold> kRegister("MakeBold", [](TypeBuilder<MakeBold>& t) {
    t.field("myText", &MakeBold::myText);
    t.field("prevText", &MakeBold::prevText);
    t.field("languages", &MakeBold::languages);
});
}  // namespace
