#include "level/ReturningPlatform.h"


namespace {
const eng::Registrar<ReturningPlatform> kRegister("ReturningPlatform", [](eng::TypeBuilder<ReturningPlatform>& t) {
    (void)t;
});
}  // namespace
