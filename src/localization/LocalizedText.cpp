#include "localization/LocalizedText.h"

#include "platform/core/Engine.h"
#include "localization/LocalizationManager.h"
#include "platform/interface/Text.h"

using namespace eng;

namespace {
constexpr float kRetryDelay = 0.51f;  // seconds until a label tries again without a manager
// The credits scroll in from below the panel and out above it: blank lines on both sides.
const char* kCreditsKey = "credit-body";
const char* kCreditsPadding = "\n\n\n";
}  // namespace

void LocalizedText::onEnable() { UpdateText(); }

void LocalizedText::UpdateText() {
    if (!LocalizationManager::instance) {
        invoke("UpdateText", kRetryDelay);
        return;
    }
    Text* label = get<Text>();
    if (!label) {
        if (!reported_) log::error("LocalizedText on '" + node().path() + "': no Text on its object; key '" + log::excerpt(key) + "' is not shown");
        reported_ = true;
        return;
    }
    std::string value = LocalizationManager::instance->GetLocalizedValue(key);
    if (key == kCreditsKey) value = kCreditsPadding + value + kCreditsPadding;
    label->text = value;
    // The credits roll (when this label is its body) starts scrolling once its words are in.
    for (Node* n = &node(); n; n = n->parent())
        if (Component* roll = n->getByTypeName("CreditsRoll")) {
            roll->call("CallMe");
            break;
        }
}

namespace {
const Registrar<LocalizedText> kRegister("LocalizedText", [](TypeBuilder<LocalizedText>& t) {
    t.field("key", &LocalizedText::key);
    t.op("UpdateText", &LocalizedText::UpdateText);
});
}  // namespace
