#include "level/Parallaxing.h"


namespace {
const eng::Registrar<Parallaxing> kRegister("Parallaxing", [](eng::TypeBuilder<Parallaxing>& t) {
    (void)t;
});
}  // namespace
