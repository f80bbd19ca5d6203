// The preference store: every saved value of the game, each with a check beside it so that a
// value changed outside the store reads as the caller's default.
//
// For a value written under key K the storage holds three entries:
//   K                         the value, as an int, float or string
//   K + "_encryption_check"   MD5 (lower-case hex) of  tag + "_" + private key + "_" +
//                             table key i + "_" + value text   (tag: "int", "float", "string")
//   K + "_used_key"           i, an int from 0 to 4 drawn at random on each write
// Value texts: an int in decimal; a float as floor(value * 1000) (product in single precision)
// in decimal, so 0.5 gives "500"; a string as itself. The three entries are written in one
// transaction: a crash never leaves a value whose check no longer matches.
//
// Nothing is cached: each read and write goes to the storage. Reads cost one digest and three
// look-ups; keep them out of per-frame work. Main thread only, inside a running engine (a
// programming error otherwise: asserts, reads give the default, writes do nothing).
// Saved key names are in SavedKeys.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace state {

class PreferenceStore {
public:
    // Write the value and its two companions. False (and an error line) when the storage
    // refused the write; then none of the three changed.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    // Adds amount to the saved int (0 when there is none); the sum stops at the int's limits.
    static bool AddInt(std::string_view key, int amount);

    // One value of a group written together.
    struct Value {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    // Writes every value with its companions in one transaction: after a crash either all of
    // them are there or none (a level's stars with the stars total, and the like). False (and
    // an error line) when the storage refused; then none changed.
    static bool SetTogether(const std::vector<Value>& values);

    // Read; when the check fails (absent, edited, foreign, missing companions) return 0, 0.0,
    // "" or the given default.
    static int GetInt(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    // True when the storage holds an entry named exactly key, whether or not its check holds.
    static bool HasKey(std::string_view key);
    // Deletes key and its two companions, together.
    static bool DeleteKey(std::string_view key);

    // Whether the running engine's store can check values (its settings file was read).
    // The game asks once at start-up; error receives the reason when not.
    static bool ready(std::string* error = nullptr);

    // The texts the digest is computed over, as described above.
    static std::string valueText(int value);
    static std::string valueText(float value);
    static std::string valueText(std::string_view value);

    // Companion entry names of a key.
    static std::string checkKey(std::string_view key) { return std::string(key) + "_encryption_check"; }
    static std::string indexKey(std::string_view key) { return std::string(key) + "_used_key"; }
};

}  // namespace state
