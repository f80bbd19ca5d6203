/*
 * Registers PointerEvents under its type name and exposes its five events as fields, so content
 * can bind to them by these strings.
 */
#include "platform/interface/PointerEvents.h"

#include "platform/core/Registry.h"

namespace eng {

namespace {
const Registrar<PointerEvents> kRegister("PointerEvents", [](TypeBuilder<PointerEvents>& t) {
    t.field("onDown", &PointerEvents::onDown);
    t.field("onUp", &PointerEvents::onUp);
    t.field("onEnter", &PointerEvents::onEnter);
    t.field("onExit", &PointerEvents::onExit);
    t.field("onClick", &PointerEvents::onClick);
});
}  // namespace

}  // namespace eng
