// Rasterised vector pictures kept on disk between runs, so a start does not draw every SVG
// again: one file per picture and size in the cache folder, named after the picture's resource
// path, its content hash and the raster height. Only a file whose header matches the picture
// asked for and whose pixels pass their check is used; anything else (cut short, another
// version, garbage) is ignored and written afresh. Thread-safe: files are written whole under
// a temporary name and renamed into place.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eng {

class RasterCache {
public:
    // No folder: nothing is kept (load finds nothing, store does nothing).
    explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    // The raster of (path, contentHash) at heightPx, as a new RGBA surface the caller frees;
    // nullptr when there is no good one.
    SDL_Surface* load(const std::string& path, uint64_t contentHash, int heightPx) const;
    // Keeps an RGBA surface; false when it could not be written (the game plays on).
    bool store(const std::string& path, uint64_t contentHash, int heightPx, SDL_Surface* rgba) const;

    // The file that holds (path, contentHash, heightPx).
    std::filesystem::path fileFor(const std::string& path, uint64_t contentHash, int heightPx) const;
    // $XDG_CACHE_HOME/<app>, or ~/.cache/<app>; empty when neither is known.
    static std::filesystem::path userCacheDir(const std::string& appName);

private:
    std::filesystem::path folder_;
};

}  // namespace eng
