#include "enemies/IcicleScript.h"

namespace {
const eng::Registrar<IcicleScript> kRegister("IcicleScript", [](eng::TypeBuilder<IcicleScript>& t) {
    t.field("iceSplatter", &IcicleScript::iceSplatter);
});
}  // namespace
