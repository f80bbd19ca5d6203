#include "enemies/IcicleController.h"

#include <random>

#include "platform/core/Engine.h"
#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"

void IcicleController::onStart() {
    fallSound = engine().resources().load<eng::SoundClip>(kFallSound);
    auto* source = node().add<eng::SoundSource>();
    source->playOnEnable = false;
    aSource = source;
}

void IcicleController::onTriggerEnter(const eng::Contact& c) {
    if (!c.other || !c.other->compareTag("Player") || once) return;
    once = true;
    // The level's own sequence, so the same play gives the same falls; a scene without a
    // level manager (the hazard showcases) keeps one of its own.
    static std::mt19937 spare(LevelManager::kChanceSeed);
    LevelManager* level = engine().findFirst<LevelManager>();
    std::mt19937& paces = level ? level->chance : spare;
    std::uniform_real_distribution<float> pace(kSlowestShake, kFastestShake);
    for (auto* anim : node().getAllInChildren<eng::Animator>()) {
        anim->speed = pace(paces);
        anim->setEnabled(true);
        if (aSource && fallSound) aSource->playOneShot(fallSound);
    }
}

namespace {
const eng::Registrar<IcicleController> kRegister("IcicleController", [](eng::TypeBuilder<IcicleController>& t) {
    t.field("once", &IcicleController::once);
});
}  // namespace
