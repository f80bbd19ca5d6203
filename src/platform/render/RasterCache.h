// Rasterised vector pictures kept on disk between runs, so a start does not draw every SVG
// again: one file per picture and size in the cache folder, named after the picture's resource
// path, its content hash and the raster height. Only a file whose header matches the picture
// asked for and whose pixels pass their check is used; anything else (cut short, another
// version, garbage) is ignored and written afresh. Thread-safe: files are written whole under
// a temporary name and renamed into place.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class RasterCache {
public:
    // No folder: nothing is kept (load finds nothing, store does nothing).
    explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    // A raster of RGBA bytes (R first, rows top first, width * 4 bytes apart).
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // The raster of (path, contentHash) at heightPx; false when there is no good one.
    bool load(const std::string& path, uint64_t contentHash, int heightPx, Picture& out) const;
    // The same, read straight into memory the caller provides: into(width, height, pitch) returns
    // room for height rows pitch bytes apart (pitch >= width * 4), or nullptr to give up. The
    // caller's memory is only valid when load returns true.
    using Destination = std::function<uint8_t*(int width, int height, size_t& pitchBytes)>;
    bool load(const std::string& path, uint64_t contentHash, int heightPx, const Destination& into) const;
    // Keeps a raster (rows pitchBytes apart); false when it could not be written (the game
    // plays on without it).
    bool store(const std::string& path, uint64_t contentHash, int heightPx, const uint8_t* rgba, int width, int height,
               int pitchBytes) const;

    // The file that holds (path, contentHash, heightPx).
    std::filesystem::path fileFor(const std::string& path, uint64_t contentHash, int heightPx) const;
    // $XDG_CACHE_HOME/<app>, or ~/.cache/<app>; empty when neither is known.
    static std::filesystem::path userCacheDir(const std::string& appName);

private:
    std::filesystem::path folder_;
};

}  // namespace eng
