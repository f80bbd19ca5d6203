#include "flow/LevelClear.h"

LevelClear* LevelClear::instance = nullptr;

namespace {
const eng::Registrar<LevelClear> kRegister("LevelClear", [](eng::TypeBuilder<LevelClear>& t) {
    (void)t;
});
}  // namespace
