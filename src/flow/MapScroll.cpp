#include "flow/MapScroll.h"

#include <cmath>

#include "platform/core/Numbers.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
// A saved position outside 0..1 (or not a number) is not one the view can show.
float sane(float v, float fallback) { return std::isfinite(v) && v >= 0 && v <= 1 ? v : fallback; }
}  // namespace

void MapScroll::onCreate() {
    scrollRect = get<ScrollRect>();
    horizontal = sane(PreferenceStore::GetFloat(SavedKeys::kHorizontalScroll, SavedKeys::kHorizontalScrollDefault),
                      SavedKeys::kHorizontalScrollDefault);
    vertical = sane(PreferenceStore::GetFloat(SavedKeys::kVerticalScroll, SavedKeys::kVerticalScrollDefault),
                    SavedKeys::kVerticalScrollDefault);
    log::info("h " + formatFloat(horizontal) + " v " + formatFloat(vertical));
    if (ScrollRect* s = scrollRect.get()) s->setNormalizedPosition({horizontal, vertical});
    else log::error("MapScroll on '" + node().path() + "': no ScrollRect on its object");
}

// The content's size is known only once the canvas has been laid out: set the position again
// then, so that the view opens where it was left.
void MapScroll::onStart() {
    if (ScrollRect* s = scrollRect.get()) s->setNormalizedPosition({horizontal, vertical});
}

void MapScroll::Scrolled() {
    if (ScrollRect* s = scrollRect.get()) {
        horizontal = s->horizontalNormalizedPosition();
        vertical = s->verticalNormalizedPosition();
    }
}

void MapScroll::onDisable() {
    PreferenceStore::SetFloat(SavedKeys::kHorizontalScroll, horizontal);
    PreferenceStore::SetFloat(SavedKeys::kVerticalScroll, vertical);
}

namespace {
const Registrar<MapScroll> kRegister("MapScroll", [](TypeBuilder<MapScroll>& t) {
    t.op("Scrolled", &MapScroll::Scrolled);
});
}  // namespace
