// Tiny sound files for tests: a silent PCM WAV of a given length, written by hand so a test
// knows its exact length.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

inline void writeWav(const std::filesystem::path& file, double seconds, int rate = 8000) {
    std::filesystem::create_directories(file.parent_path());
    uint32_t frames = uint32_t(seconds * rate + 0.5);
    uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), std::streamsize(silence.size()));
}

inline std::filesystem::path testDataDir() { return std::filesystem::path(LR_SOURCE_DIR) / "tests" / "data"; }

}  // namespace test
