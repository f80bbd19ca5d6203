// A language table as its file writes it: {"items": [{"key": "...", "value": "..."}, ...]}.
#pragma once
#include <string>
#include <vector>

#include "localization/LocalizationItem.h"

struct LocalizationData {
    std::vector<LocalizationItem> items;

    // Reads a table from its JSON text. Not JSON, or no "items" array: false with `error` set.
    // A malformed entry (not an object, a missing or non-string "key" or "value") or a key
    // already seen is skipped with one line for it in `problems`; the rest of the table stays.
    static bool parse(const std::string& text, LocalizationData& out, std::string& error,
                      std::vector<std::string>& problems);
};
