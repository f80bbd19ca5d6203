// Opening a preference database: the input is the file as found at start. Whatever it holds,
// the storage must open (or move it aside), read, and take a write.
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/storage/PrefStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::filesystem::path dir = [] {
        fuzz::quietHeadless();
        return fuzz::scratchDir("preferences");
    }();
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
    {
        std::ofstream out(dir / "preferences.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    eng::PrefStorage storage(dir);
    storage.open();
    storage.getInt("LevelsUnlocked");
    storage.getFloat("Volume");
    storage.getString("Language");
    storage.hasKey("Stars");
    storage.setInt("LevelsUnlocked", 3);
    storage.write(eng::PrefStorage::Batch().setString("Language", "english").setFloat("Volume", 0.5f));
    storage.getInt("LevelsUnlocked");
    return 0;
}
