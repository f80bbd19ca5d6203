// One entry of a language table: a key the game looks up and the words shown for it.
#pragma once
#include <string>

struct LocalizationItem {
    std::string key;
    std::string value;
};
