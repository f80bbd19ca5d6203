/*
 * Writes rasters as a fixed header followed by bare RGBA rows, and reads them back only when the
 * header fits the request and the pixels pass their check. store and load find the same file
 * through fileFor, which hashes the path, content hash and height into a name. store fills a
 * temporary file first and renames it at the end, so a reader does not meet a half-written raster
 * under the final name. A mismatch in load is simply a miss, and the caller draws the picture
 * again.
 */
#include "platform/render/RasterCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

constexpr char kMagic[8] = {'L', 'R', 'R', 'A', 'S', 'T', '0', '1'};
// Rasters are never larger than this a side, so a header claiming more is garbage.
constexpr uint32_t kMaxSide = 16384;

// Goes to disk byte for byte in the machine's own byte order, so the order and size of the fields
// are the file format. The fields add up to 48 bytes without padding; a changed layout needs a new
// kMagic, or older files would be misread.
struct Header {
    char magic[8];
    uint64_t contentHash;
    uint64_t pathHash;
    uint32_t requestedHeight;
    uint32_t width;
    uint32_t height;
    uint32_t reserved;
    uint64_t pixelCheck;
};

// h is the running value, so calls can be chained by passing one result into the next. With size 0
// it comes back unchanged.
uint64_t fnv(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// A check of the pixels that is cheap to compute: FNV over 64-bit words, row by row.
uint64_t pixelCheck(const uint8_t* pixels, int pitch, size_t rowBytes, uint32_t rows) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* row = pixels + size_t(y) * size_t(pitch);
        // Only rowBytes of each row count, not the padding after them, so the same pixels give the
        // same check at any pitch. A row of 3 pixels has 12 bytes: one word, and a tail of 4 bytes
        // that goes through fnv.
        size_t words = rowBytes / 8;
        for (size_t i = 0; i < words; ++i) {
            uint64_t w;
            std::memcpy(&w, row + i * 8, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        h = fnv(row + words * 8, rowBytes - words * 8, h);
    }
    return h;
}

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::atomic<uint64_t> g_tempSerial{0};

}  // namespace

std::filesystem::path RasterCache::userCacheDir(const std::string& appName) {
    // Only absolute paths count; a relative one would make the cache folder depend on the working
    // directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / appName;
    return {};
}

std::filesystem::path RasterCache::fileFor(const std::string& path, uint64_t contentHash, int heightPx) const {
    uint64_t h = fnv(path.data(), path.size());
    h = fnv(&contentHash, sizeof contentHash, h);
    h = fnv(&heightPx, sizeof heightPx, h);
    return folder_ / "rasters" / (hex(h) + ".raster");
}

bool RasterCache::load(const std::string& path, uint64_t contentHash, int heightPx, Picture& out) const {
    Picture read;
    bool ok = load(path, contentHash, heightPx, [&read](int width, int height, size_t& pitch) {
        read.width = width;
        read.height = height;
        pitch = size_t(width) * 4;
        read.rgba.resize(pitch * size_t(height));
        return read.rgba.data();
    });
    // out is replaced only after a full, checked read; on failure it keeps what it held.
    if (ok) out = std::move(read);
    return ok;
}

bool RasterCache::load(const std::string& path, uint64_t contentHash, int heightPx, const Destination& into) const {
    if (!enabled() || heightPx <= 0) return false;
    std::ifstream in(fileFor(path, contentHash, heightPx), std::ios::binary);
    if (!in) return false;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // The sizes are checked before into is called, so a damaged header cannot ask the caller for a
    // huge buffer.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.contentHash != contentHash ||
        h.pathHash != fnv(path.data(), path.size()) || h.requestedHeight != uint32_t(heightPx) || h.width == 0 ||
        h.height == 0 || h.width > kMaxSide || h.height > kMaxSide)
        return false;
    const size_t row = size_t(h.width) * 4;
    size_t pitch = 0;
    uint8_t* pixels = into(int(h.width), int(h.height), pitch);
    if (!pixels || pitch < row) return false;
    for (uint32_t y = 0; y < h.height; ++y)
        if (!in.read(reinterpret_cast<char*>(pixels + size_t(y) * pitch), std::streamsize(row))) return false;
    // Exactly the pixels and nothing after them, and they pass their check.
    if (in.peek() != std::char_traits<char>::eof()) return false;
    return pixelCheck(pixels, int(pitch), row, h.height) == h.pixelCheck;
}

bool RasterCache::store(const std::string& path, uint64_t contentHash, int heightPx, const uint8_t* rgba, int width,
                        int height, int pitchBytes) const {
    if (!enabled() || !rgba || heightPx <= 0 || width <= 0 || height <= 0 || uint32_t(width) > kMaxSide ||
        uint32_t(height) > kMaxSide || pitchBytes < width * 4)
        return false;
    std::filesystem::path file = fileFor(path, contentHash, heightPx);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.contentHash = contentHash;
    h.pathHash = fnv(path.data(), path.size());
    h.requestedHeight = uint32_t(heightPx);
    h.width = uint32_t(width);
    h.height = uint32_t(height);
    const size_t row = size_t(width) * 4;
    h.pixelCheck = pixelCheck(rgba, pitchBytes, row, h.height);
    std::filesystem::path temp = file;
    // The process id and the serial keep two processes, or two threads, that store the same
    // picture from writing into one temporary file.
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_tempSerial++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int y = 0; y < height && out; ++y)
            out.write(reinterpret_cast<const char*>(rgba + size_t(y) * size_t(pitchBytes)), std::streamsize(row));
        // Closed before the check, because a write error may only show when the last buffered
        // bytes go out.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace eng
