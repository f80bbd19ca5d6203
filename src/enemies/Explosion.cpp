/*
 * Deactivates an object tagged "Explosion" that enters and spawns the effect at its place; the
 * activeSelf test keeps a repeated contact from spawning a second one.
 */
#include "enemies/Explosion.h"

#include "platform/core/Engine.h"

using namespace eng;

void Explosion::onTriggerEnter(const Contact& c) {
    Node* other = c.other;
    if (!other || other->tag != "Explosion" || !other->activeSelf()) return;
    other->setActive(false);
    if (deathSplosion) engine().spawn(deathSplosion, other->position(), other->rotation());
}

namespace {
const eng::Registrar<Explosion> kRegister("Explosion", [](eng::TypeBuilder<Explosion>& t) {
    t.field("deathSplosion", &Explosion::deathSplosion);
});
}  // namespace
