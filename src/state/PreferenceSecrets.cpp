/*
 * Reads the preference store's secrets from their JSON file and checks them before handing them
 * out. load fetches the text and parse checks its shape, then passes each string to readKey,
 * stopping at the first fault. Faults found on the way are thrown as ContentError and caught at
 * the end of parse, so the caller gets nullopt and a message.
 */
#include "state/PreferenceSecrets.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace state {

namespace {

// The ranges are spelled out so that the locale has no say. An empty string passes, which is why
// readKey tests the length as well.
bool lettersAndDigits(const std::string& s) {
    for (unsigned char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Checks one secret; the message says what is wrong with it without repeating it.
void readKey(const nlohmann::json& j, size_t length, const std::string& file, const std::string& field, std::string& out) {
    // Tested before get, which would throw the JSON library's own type error; parse does not catch
    // that one outside the parsing step.
    if (!j.is_string()) throw eng::ContentError(file, "", field, "expected a string, got " + eng::jsonTypeName(j));
    std::string v = j.get<std::string>();
    if (v.size() != length || !lettersAndDigits(v))
        throw eng::ContentError(file, "", field,
                                "expected exactly " + std::to_string(length) + " letters and digits (A-Z, a-z, 0-9), got " +
                                    std::to_string(v.size()) + " characters" + (lettersAndDigits(v) ? "" : " with others among them"));
    out = std::move(v);
}

}  // namespace

std::optional<PreferenceSecrets> PreferenceSecrets::parse(std::string_view text, const std::string& file, std::string& error) {
    try {
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            // The parser's own message quotes the text it read: it could show a secret.
            throw eng::ContentError(file, "", "", "not valid JSON (error near byte " + std::to_string(e.byte) + ")");
        }
        if (!j.is_object()) throw eng::ContentError(file, "", "", "expected an object, got " + eng::jsonTypeName(j));
        // Runs before the tests for missing fields, so a misspelt "privatekey" is reported under
        // the name that was typed.
        for (auto& [name, value] : j.items())
            if (name != "privateKey" && name != "tableKeys" && name != "note")
                throw eng::ContentError(file, "", name, "unknown field (expected privateKey, tableKeys and an optional note)");
        if (!j.contains("privateKey")) throw eng::ContentError(file, "", "privateKey", "missing");
        if (!j.contains("tableKeys")) throw eng::ContentError(file, "", "tableKeys", "missing");
        PreferenceSecrets s;
        readKey(j["privateKey"], kPrivateKeyLength, file, "privateKey", s.privateKey);
        const auto& table = j["tableKeys"];
        // The count must be exact, because the index saved beside a value picks one of these
        // entries.
        if (!table.is_array() || table.size() != kTableSize)
            throw eng::ContentError(file, "", "tableKeys",
                                    "expected an array of " + std::to_string(kTableSize) + " strings, got " +
                                        (table.is_array() ? std::to_string(table.size()) + " entries" : eng::jsonTypeName(table)));
        // The label carries the position, so a fault in the third key is reported as tableKeys[2].
        for (size_t i = 0; i < kTableSize; ++i)
            readKey(table[i], kTableKeyLength, file, "tableKeys[" + std::to_string(i) + "]", s.tableKeys[i]);
        return s;
    } catch (const eng::ContentError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<PreferenceSecrets> PreferenceSecrets::load(const std::filesystem::path& contentDir, std::string& error) {
    std::filesystem::path file = contentDir / kFile;
    // Binary mode keeps the byte position in a parse error equal to the position in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The ContentError is built only for its formatted line and is not thrown.
        error = eng::ContentError(file.string(), "", "", "missing: the saved-value check needs this file").what();
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file.string(), error);
}

}  // namespace state
