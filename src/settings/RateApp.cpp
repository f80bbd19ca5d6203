/*
 * Raises a panel through the animator's "up" bool once a saved count of levels is reached, and
 * hides other buttons meanwhile. All three answers end in close(), which lowers the panel and
 * brings the buttons back after a delay.
 */
#include "settings/RateApp.h"

#include "platform/core/Engine.h"
#include "platform/animation/Animator.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
constexpr float kShowButtonsDelay = 0.5f;  // seconds: the panel has slid away by then
}

void RateApp::onStart() {
    // The match is exact: with afterPlayedLevels at 5, a count of 4 or 6 shows nothing.
    if (PreferenceStore::GetInt(SavedKeys::kLevelsPlayed, 0) != afterPlayedLevels) return;
    if (PreferenceStore::GetInt(prefsKey, 0) != 0) return;
    if (Animator* anim = get<Animator>()) anim->setBool("up", true);
    if (Node* hide = buttonsToHide.get()) hide->setActive(false);
    // Counting starts over, so after Cancel the panel can return at the next match; a saved answer
    // prevents that.
    PreferenceStore::SetInt(SavedKeys::kLevelsPlayed, 0);
}

void RateApp::close(bool answered) {
    if (answered) PreferenceStore::SetInt(prefsKey, 1);
    if (Animator* anim = get<Animator>()) anim->setBool("up", false);
    // The string must stay the same as the operation name registered below.
    invoke("showButtons", kShowButtonsDelay);
}

void RateApp::RateNow() { close(true); }
void RateApp::NoThanks() { close(true); }
void RateApp::Cancel() { close(false); }

void RateApp::showButtons() {
    if (Node* hide = buttonsToHide.get()) hide->setActive(true);
}

namespace {
const Registrar<RateApp> kRegister("RateApp", [](TypeBuilder<RateApp>& t) {
    t.field("afterPlayedLevels", &RateApp::afterPlayedLevels);
    t.field("buttonsToHide", &RateApp::buttonsToHide);
    t.op("RateNow", &RateApp::RateNow);
    t.op("NoThanks", &RateApp::NoThanks);
    t.op("Cancel", &RateApp::Cancel);
    t.op("showButtons", &RateApp::showButtons);
});
}  // namespace
