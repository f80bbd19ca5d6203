#include "level/CircularMovement.h"


namespace {
const eng::Registrar<CircularMovement> kRegister("CircularMovement", [](eng::TypeBuilder<CircularMovement>& t) {
    t.field("rotationCenter", &CircularMovement::rotationCenter);
    t.field("rotationRadius", &CircularMovement::rotationRadius);
    (void)t;
});
}  // namespace
