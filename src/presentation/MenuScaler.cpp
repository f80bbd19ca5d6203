#include "presentation/MenuScaler.h"


namespace {
const eng::Registrar<MenuScaler> kRegister("MenuScaler", [](eng::TypeBuilder<MenuScaler>& t) {
    (void)t;
});
}  // namespace
