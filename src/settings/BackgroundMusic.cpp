#include "settings/BackgroundMusic.h"


namespace {
const eng::Registrar<BackgroundMusic> kRegister("BackgroundMusic", [](eng::TypeBuilder<BackgroundMusic>& t) {
    (void)t;
});
}  // namespace
