/*
 * Saves each value with a digest and the index of the table key that went into it, and gives a
 * value back only when the digest computed again matches. Reads and writes get the storage and
 * secrets from the running engine through store(), so nothing is held here between calls. A write
 * fills one batch with the value and its companions and hands it to the storage once. A read takes
 * the raw value, turns it into text and lets checkPasses decide between it and the default, so
 * both sides must use the same tag and valueText.
 */
#include "state/PreferenceStore.h"

#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/storage/Md5.h"
#include "platform/core/Numbers.h"
#include "platform/storage/PrefStorage.h"
#include "state/PreferenceStoreContext.h"

namespace state {

namespace {

// The tags are part of the digest: a value written as an int and read as a float gives the
// default. Changing a tag would do the same to the values already saved with it.
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

// The storage and secrets of the running engine, or null when the store cannot work.
struct Store {
    eng::PrefStorage* storage = nullptr;
    const PreferenceSecrets* secrets = nullptr;
    PreferenceStoreContext* context = nullptr;
    // Reading and writing values needs both parts; HasKey and DeleteKey compute no digest and test
    // the storage alone.
    explicit operator bool() const { return storage && secrets; }
};

Store store() {
    eng::Engine* engine = eng::Engine::currentOrNull();
    assert(engine && "the preference store is used inside a running engine only");
    // Where asserts are compiled out, the empty Store makes reads return their default and writes
    // return false.
    if (!engine) return {};
    auto* context = engine->service<PreferenceStoreContext>();
    assert(context && "the preference store's context system is not registered");
    if (!context) return {};
    return {context->storage(), context->secrets(), context};
}

// The order of the parts belongs to the saved format. An int 1 written with index 2 hashes int_,
// the private key, _, tableKeys[2] and _1. The index is not checked here: drawIndex and the range
// test in checkPasses keep it within the table.
std::string digest(const PreferenceSecrets& secrets, const char* tag, int index, const std::string& valueText) {
    std::string input;
    // The fixed parts take at most 6 + 3 + 20 + 8 = 37 characters, so 64 leaves room and the
    // string is allocated once.
    input.reserve(64 + valueText.size());
    input += tag;
    input += '_';
    input += secrets.privateKey;
    input += '_';
    input += secrets.tableKeys[size_t(index)];
    input += '_';
    input += valueText;
    return eng::md5Hex(input);
}

// True when key's companions vouch for this value text.
bool checkPasses(const Store& s, std::string_view key, const char* tag, const std::string& valueText) {
    // No check entry, no digest to compute: the common case of a key never written.
    std::optional<std::string> stored = s.storage->findString(PreferenceStore::checkKey(key));
    if (!stored) return false;
    int index = s.storage->getInt(PreferenceStore::indexKey(key), 0);
    // An index out of the table can only come from an edited storage.
    if (index < 0 || index >= int(PreferenceSecrets::kTableSize)) return false;
    // Uses the index saved with the value, since a newly drawn one would usually pick another key.
    return *stored == digest(*s.secrets, tag, index, valueText);
}

// Adds the companions of a value to a batch already holding the value itself.
void addCheck(const Store& s, eng::PrefStorage::Batch& batch, std::string_view key, const char* tag,
              const std::string& valueText) {
    // Drawn for each value on each write, so saving the same value twice can give two different
    // digests. The index has to be saved too, or a read could not repeat the digest.
    int index = s.context->drawIndex();
    batch.setString(PreferenceStore::checkKey(key), digest(*s.secrets, tag, index, valueText));
    batch.setInt(PreferenceStore::indexKey(key), index);
}

bool writeWithCheck(const Store& s, eng::PrefStorage::Batch& batch, std::string_view key, const char* tag,
                    const std::string& valueText) {
    addCheck(s, batch, key, tag, valueText);
    return s.storage->write(batch);
}

}  // namespace

// ---- value texts ----------------------------------------------------------------------------

std::string PreferenceStore::valueText(int value) { return eng::formatInt(value); }

std::string PreferenceStore::valueText(float value) {
    // The product stays in single precision on purpose: 0.7f * 1000 is 700 here, 699 in double.
    float product = value * 1000.0f;
    // Floor goes towards minus infinity: 0.1374366 gives 137 and -0.0015 gives -2. Only this text
    // is rounded; the storage receives the float itself.
    float whole = std::floor(product);
    // The bound stays below the int64 limit of about 9.22e18, so the cast is defined. Infinity,
    // NaN and larger values are formatted as floats instead.
    if (std::isfinite(whole) && std::fabs(whole) < 9.0e18f) return eng::formatInt(int64_t(whole));
    return eng::formatFloat(whole);
}

std::string PreferenceStore::valueText(std::string_view value) { return std::string(value); }

// ---- writes ---------------------------------------------------------------------------------

bool PreferenceStore::SetInt(std::string_view key, int value) {
    Store s = store();
    if (!s) return false;
    eng::PrefStorage::Batch batch;
    batch.setInt(key, value);
    return writeWithCheck(s, batch, key, kIntTag, valueText(value));
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    Store s = store();
    if (!s) return false;
    eng::PrefStorage::Batch batch;
    batch.setFloat(key, value);
    return writeWithCheck(s, batch, key, kFloatTag, valueText(value));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Store s = store();
    if (!s) return false;
    eng::PrefStorage::Batch batch;
    batch.setString(key, value);
    return writeWithCheck(s, batch, key, kStringTag, valueText(value));
}

// A value that is absent or fails its check counts as 0, so adding 3 to it saves 3. This is a read
// followed by a separate write.
bool PreferenceStore::AddInt(std::string_view key, int amount) { return SetInt(key, eng::saturatingAdd(GetInt(key, 0), amount)); }

bool PreferenceStore::SetTogether(const std::vector<Value>& values) {
    Store s = store();
    if (!s) return false;
    eng::PrefStorage::Batch batch;
    // Each value draws its own index. Nothing reaches the storage until the single write after the
    // loop.
    for (const Value& v : values) {
        if (const int* i = std::get_if<int>(&v.value)) {
            batch.setInt(v.key, *i);
            addCheck(s, batch, v.key, kIntTag, valueText(*i));
        } else if (const float* f = std::get_if<float>(&v.value)) {
            batch.setFloat(v.key, *f);
            addCheck(s, batch, v.key, kFloatTag, valueText(*f));
        } else {
            // int and float are ruled out above, so the variant holds its third type, the string.
            const std::string& text = std::get<std::string>(v.value);
            batch.setString(v.key, text);
            addCheck(s, batch, v.key, kStringTag, valueText(text));
        }
    }
    return s.storage->write(batch);
}

// ---- reads ----------------------------------------------------------------------------------

int PreferenceStore::GetInt(std::string_view key) { return GetInt(key, 0); }
float PreferenceStore::GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }
std::string PreferenceStore::GetString(std::string_view key) { return GetString(key, ""); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    Store s = store();
    if (!s) return defaultValue;
    // The 0 is only a placeholder for an absent entry. On a new save, GetInt("soundOn", 1) gets
    // raw 0, finds no check entry and returns 1.
    int raw = s.storage->getInt(key, 0);
    return checkPasses(s, key, kIntTag, valueText(raw)) ? raw : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    Store s = store();
    if (!s) return defaultValue;
    float raw = s.storage->getFloat(key, 0.0f);
    // The text is made again from the stored float, so the check relies on the storage returning
    // the same float that was written.
    return checkPasses(s, key, kFloatTag, valueText(raw)) ? raw : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    Store s = store();
    if (!s) return std::string(defaultValue);
    std::string raw = s.storage->getString(key, "");
    return checkPasses(s, key, kStringTag, valueText(raw)) ? raw : std::string(defaultValue);
}

// ---- names ----------------------------------------------------------------------------------

bool PreferenceStore::HasKey(std::string_view key) {
    Store s = store();
    return s.storage && s.storage->hasKey(key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    Store s = store();
    if (!s.storage) return false;
    return s.storage->write(eng::PrefStorage::Batch().remove(key).remove(checkKey(key)).remove(indexKey(key)));
}

bool PreferenceStore::ready(std::string* error) {
    // Looks the engine up itself because store() asserts on a missing engine or context, while
    // this method has to report them.
    eng::Engine* engine = eng::Engine::currentOrNull();
    auto* context = engine ? engine->service<PreferenceStoreContext>() : nullptr;
    if (!context) {
        if (error) *error = "no running engine with a preference store";
        return false;
    }
    if (!context->storage()) {
        if (error) *error = "the engine has no preference storage";
        return false;
    }
    // This call loads the secrets if nobody has yet, and so fills the error() text used below.
    if (!context->secrets()) {
        if (error) *error = context->error();
        return false;
    }
    return true;
}

}  // namespace state
