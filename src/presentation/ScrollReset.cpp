/*
 * Moves the scroll view to vertical position 1, its top, on both enable and disable; toTop looks
 * the view up again if the handle is empty.
 */
#include "presentation/ScrollReset.h"

#include "platform/core/Engine.h"

using namespace eng;

void ScrollReset::toTop() {
    if (!scrollRect) scrollRect = get<ScrollRect>();
    if (ScrollRect* s = scrollRect.get()) s->setVerticalNormalizedPosition(1);
}

void ScrollReset::onEnable() {
    scrollRect = get<ScrollRect>();
    if (!scrollRect) log::error("ScrollReset on '" + node().path() + "': no ScrollRect on its object");
    toTop();
}

void ScrollReset::onDisable() { toTop(); }

namespace {
const eng::Registrar<ScrollReset> kRegister("ScrollReset", nullptr);
}  // namespace
