/*
 * Reads a language file's text into a list that keeps the file's order. The outer shape is checked
 * first and ends the parse when wrong; after that each entry is judged alone, so one bad entry
 * costs only itself. The list is emptied at the start, so a failed parse leaves no older entries
 * in it.
 */
#include "localization/LocalizationData.h"

#include <set>

#include <nlohmann/json.hpp>

bool LocalizationData::parse(const std::string& text, LocalizationData& out, std::string& error,
                             std::vector<std::string>& problems) {
    out.items.clear();
    // The last argument turns exceptions off: bad JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // The order counts: doc["items"] is reached only when doc is an object with that key; on an
    // array or a number it would throw.
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
        error = "expected an object with an \"items\" array";
        return false;
    }
    std::set<std::string> seen;
    const auto& items = doc["items"];
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& e = items[i];
        std::string where = "items[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("key") || !e.contains("value") || !e["key"].is_string() ||
            !e["value"].is_string()) {
            problems.push_back(where + ": expected {\"key\": string, \"value\": string}; entry skipped");
            continue;
        }
        std::string key = e["key"].get<std::string>();
        // Keys enter the set only after the shape check, so a malformed entry does not block a
        // later good one with the same key.
        if (!seen.insert(key).second) {
            problems.push_back(where + ": key '" + key + "' appears twice; the first one is kept");
            continue;
        }
        out.items.push_back({key, e["value"].get<std::string>()});
    }
    return true;
}
