#include "level/Parallaxing.h"

#include "platform/core/Engine.h"

using eng::Vec3;

void Parallaxing::onCreate() {
    previousCameraPosition = node().position();
    parallaxScales.assign(backgrounds.size(), 0.0f);
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        if (!backgrounds[i]) {
            eng::log::error(node().path() + ": Parallaxing.backgrounds[" + std::to_string(i) + "] is empty; that layer stays put");
            continue;
        }
        parallaxScales[i] = -backgrounds[i]->position().z;
    }
    bad_ = smoothing == 0;
    if (bad_) eng::log::error(node().path() + ": Parallaxing.smoothing must not be 0; the layers stay put");
}

void Parallaxing::ManualUpdate() {
    Vec3 now = node().position();
    if (!bad_) {
        for (size_t i = 0; i < backgrounds.size() && i < parallaxScales.size(); ++i) {
            eng::Node* layer = backgrounds[i].get();
            if (!layer) continue;
            Vec3 offset = (previousCameraPosition - now) * (parallaxScales[i] / smoothing);
            Vec3 p = layer->position();
            layer->setPosition({p.x + offset.x, p.y + offset.y, p.z});
        }
    }
    previousCameraPosition = now;
}

namespace {
const eng::Registrar<Parallaxing> kRegister("Parallaxing", [](eng::TypeBuilder<Parallaxing>& t) {
    t.field("backgrounds", &Parallaxing::backgrounds);
    t.field("parallaxScales", &Parallaxing::parallaxScales);
    t.field("smoothing", &Parallaxing::smoothing);
    t.field("previousCameraPosition", &Parallaxing::previousCameraPosition);
    t.op("ManualUpdate", &Parallaxing::ManualUpdate);
});
}  // namespace
