#include "flow/LoadLevel.h"

std::string LoadLevel::LoadedLevelName;
float LoadLevel::RewardTime = 0;

namespace {
const eng::Registrar<LoadLevel> kRegister("LoadLevel", [](eng::TypeBuilder<LoadLevel>& t) {
    (void)t;
});
}  // namespace
