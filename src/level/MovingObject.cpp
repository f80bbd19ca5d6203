#include "level/MovingObject.h"


namespace {
const eng::Registrar<MovingObject> kRegister("MovingObject", [](eng::TypeBuilder<MovingObject>& t) {
    t.field("center", &MovingObject::center);
    (void)t;
});
}  // namespace
