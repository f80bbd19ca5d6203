/*
 * Starting any instance clears the static scene name, so it must be stored after onStart and
 * before done().
 */
#include "presentation/monitorDone.h"

#include "platform/core/Engine.h"

std::string monitorDone::scenetoLoad;

void monitorDone::onStart() { scenetoLoad.clear(); }

void monitorDone::done() {
    if (scenetoLoad.empty()) return;
    engine().loadScene(scenetoLoad);
}

namespace {
const eng::Registrar<monitorDone> kRegister("monitorDone", [](eng::TypeBuilder<monitorDone>& t) {
    t.op("done", &monitorDone::done);
});
}  // namespace
