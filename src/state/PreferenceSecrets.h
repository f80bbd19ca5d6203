// The secrets behind the check that the preference store keeps beside every saved value: one
// private key and a table of five keys. They come from the content file
// settings/preference-store.json:
//   { "privateKey": "<20 letters and digits>", "tableKeys": ["<8 letters and digits>", x5] }
// They must never change once players have saved values (every value would then read as its
// default), and they are never written to the log.
#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace state {

struct PreferenceSecrets {
    static constexpr size_t kPrivateKeyLength = 20;
    static constexpr size_t kTableKeyLength = 8;
    static constexpr size_t kTableSize = 5;
    // Relative to the content folder.
    static constexpr const char* kFile = "settings/preference-store.json";

    std::string privateKey;
    std::array<std::string, kTableSize> tableKeys;

    // Reads and checks the file of a content folder. On any fault: nullopt, and error holds
    // one content-error line naming the file, the field and what is wrong (never a value).
    static std::optional<PreferenceSecrets> load(const std::filesystem::path& contentDir, std::string& error);
    // The same for text already read; fileLabel names it in messages.
    static std::optional<PreferenceSecrets> parse(std::string_view json, const std::string& fileLabel, std::string& error);
};

}  // namespace state
