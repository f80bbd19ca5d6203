/*
 * Ends the rocket's flight at its first touch of the ground, going inactive before it reports to
 * the FireBall so that a further ground contact in the same fall is ignored.
 */
#include "enemies/DestoyonGround.h"

#include "platform/core/Engine.h"
#include "enemies/FireBall.h"
#include "level/HurtPlayer.h"

using namespace eng;

void DestoyonGround::onTriggerEnter(const Contact& c) {
    if (!c.other || c.other->tag != "Ground" || !node().activeInHierarchy()) return;
    // The place is taken first, since RocketDestroyed goes on to handle the rocket itself.
    Vec3 at = node().position();
    Quat turn = node().rotation();
    node().setActive(false);
    if (FireBall* fire = node().getInParent<FireBall>()) fire->RocketDestroyed(at);
    HurtPlayer* hurt = get<HurtPlayer>();
    if (!hurt) {
        log::error("DestoyonGround '" + node().path() + "': field 'HurtPlayer': the rocket needs a HurtPlayer for its burst");
        return;
    }
    if (hurt->deathSplosion) engine().spawn(hurt->deathSplosion, at, turn);
}

namespace {
const eng::Registrar<DestoyonGround> kRegister("DestoyonGround", [](eng::TypeBuilder<DestoyonGround>& t) { (void)t; });
}  // namespace
