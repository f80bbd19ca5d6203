/*
 * Flips `fold` in an endless timed routine and passes each new value to the animator. onStart
 * sends the scene's value first, while the collider changes only when toggleCollider is called.
 */
#include "presentation/FoldAnimation.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/audio/SoundSource.h"

using namespace eng;

namespace {
constexpr float kFoldInterval = 3;  // seconds between fold and unfold
}

void FoldAnimation::onStart() {
    m_Anim = get<Animator>();
    if (Animator* a = m_Anim.get()) a->setBool("fold", fold);
    else log::error("FoldAnimation on '" + node().path() + "': no Animator on its object");
    if (SoundSource* s = get<SoundSource>()) s->setEnabled(false);
    startRoutine(toggle());
}

Routine FoldAnimation::toggle() {
    for (;;) {
        // The wait comes before the flip, so an object starting with false turns true at 3 s and
        // false again at 6 s.
        co_await wait(kFoldInterval);
        fold = !fold;
        if (Animator* a = m_Anim.get()) a->setBool("fold", fold);
    }
}

void FoldAnimation::toggleCollider() {
    if (Collider* c = get<Collider>()) c->setEnabled(fold);
}

namespace {
const eng::Registrar<FoldAnimation> kRegister("FoldAnimation", [](eng::TypeBuilder<FoldAnimation>& t) {
    t.field("fold", &FoldAnimation::fold);
    t.op("toggleCollider", &FoldAnimation::toggleCollider);
});
}  // namespace
