#include "bosses/PurpleIcicleSript.h"

#include "platform/core/Engine.h"

bool PurpleIcicleSript::anotherExists = false;

namespace {
const eng::Registrar<PurpleIcicleSript> kRegister("PurpleIcicleSript", [](eng::TypeBuilder<PurpleIcicleSript>& t) {
    (void)t;
});
}  // namespace
