#include "flow/LoadLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"

std::string LoadLevel::LoadedLevelName;
std::string LoadLevel::RewardTime;

namespace {
const std::string kWord = "Level";

bool positiveNumber(std::string_view digits, int& out) {
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    auto n = eng::parseInt(digits);
    if (!n || *n < 1) return false;
    out = *n;
    return true;
}
}  // namespace

std::string LoadLevel::LoadedNameForScene(const std::string& sceneName) {
    int n = 0;
    if (sceneName.rfind(kWord, 0) != 0 || !positiveNumber(std::string_view(sceneName).substr(kWord.size()), n)) return {};
    return kWord + " " + std::to_string(n);
}

bool LoadLevel::SplitLoadedName(const std::string& loadedName, std::string& word, int& number) {
    size_t space = loadedName.find(' ');
    if (space == std::string::npos || space == 0) return false;
    if (!positiveNumber(std::string_view(loadedName).substr(space + 1), number)) return false;
    word = loadedName.substr(0, space);
    return true;
}

namespace {
const eng::Registrar<LoadLevel> kRegister("LoadLevel", [](eng::TypeBuilder<LoadLevel>& t) {
    (void)t;
});
}  // namespace
