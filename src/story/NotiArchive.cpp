/*
 * Keeps the latest badge created reachable through a static pointer and shows or hides it by
 * switching its node.
 */
#include "story/NotiArchive.h"

#include "platform/core/Engine.h"

NotiArchive* NotiArchive::instance = nullptr;

void NotiArchive::onCreate() {
    instance = this;
    node().setActive(false);
}

void NotiArchive::onDestroy() {
    // A newer badge's claim is left alone.
    if (instance == this) instance = nullptr;
}

void NotiArchive::toggle(bool on) { node().setActive(on); }

namespace {
const eng::Registrar<NotiArchive> kRegister("NotiArchive", [](eng::TypeBuilder<NotiArchive>& t) { t.op("toggle", &NotiArchive::toggle); });
}  // namespace
