#include "enemies/BatTriggerScript.h"


namespace {
const eng::Registrar<BatTriggerScript> kRegister("BatTriggerScript", [](eng::TypeBuilder<BatTriggerScript>& t) {
    (void)t;
});
}  // namespace
