// Rasterised pictures kept on disk between runs: what is read back is exactly what was kept,
// and a cache file that is damaged in any way is ignored and written afresh, never trusted.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/RasterCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "support/RenderFixture.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A w x h picture with rows pitch bytes apart, every byte different from its neighbours.
std::vector<uint8_t> pattern(int w, int h, int pitch) {
    std::vector<uint8_t> p(size_t(pitch) * size_t(h), 0xee);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) p[size_t(y * pitch + x)] = uint8_t(x * 7 + y * 13);
    return p;
}

bool samePixels(const std::vector<uint8_t>& kept, int pitch, const RasterCache::Picture& back) {
    for (int y = 0; y < back.height; ++y)
        if (std::memcmp(kept.data() + size_t(y * pitch), back.rgba.data() + size_t(y * back.width * 4), size_t(back.width) * 4) != 0)
            return false;
    return true;
}

std::string readAll(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeAll(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes; }

TEST(RasterCache, KeepsAPictureExactlyAndOnlyForTheSameFileSizeAndContent) {
    RasterCache cache(test::freshDataDir() / "cache");
    const int w = 13, h = 7, pitch = 60;  // rows not a multiple of 8 bytes, with padding
    std::vector<uint8_t> s = pattern(w, h, pitch);
    ASSERT_TRUE(cache.store("Props/Crate", 42, 7, s.data(), w, h, pitch));
    RasterCache::Picture back;
    ASSERT_TRUE(cache.load("Props/Crate", 42, 7, back));
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_TRUE(samePixels(s, pitch, back));
    // Another version of the file, another size or another picture: nothing.
    EXPECT_FALSE(cache.load("Props/Crate", 43, 7, back));
    EXPECT_FALSE(cache.load("Props/Crate", 42, 8, back));
    EXPECT_FALSE(cache.load("Props/Crate2", 42, 7, back));
    // Without a folder nothing is kept and nothing found.
    RasterCache none({});
    EXPECT_FALSE(none.store("Props/Crate", 42, 7, s.data(), w, h, pitch));
    EXPECT_FALSE(none.load("Props/Crate", 42, 7, back));
    // A folder that cannot be made (a file is in the way) keeps nothing, quietly.
    fs::path blocked = test::freshDataDir() / "file";
    writeAll(blocked, "x");
    EXPECT_FALSE(RasterCache(blocked).store("Props/Crate", 42, 7, s.data(), w, h, pitch));
}

TEST(RasterCache, ADamagedFileIsIgnoredAndWrittenAfresh) {
    const fs::path dir = test::freshDataDir() / "cache";
    RasterCache cache(dir);
    const int w = 20, h = 10;
    std::vector<uint8_t> s = pattern(w, h, w * 4);
    ASSERT_TRUE(cache.store("A", 1, 10, s.data(), w, h, w * 4));
    const fs::path file = cache.fileFor("A", 1, 10);
    const std::string good = readAll(file);
    ASSERT_GT(good.size(), 800u);
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut in the header", [](std::string b) { return b.substr(0, 20); }},
        {"cut in the pixels", [](std::string b) { return b.substr(0, b.size() - 5); }},
        {"one pixel byte changed", [](std::string b) { b[b.size() - 100] ^= 0x40; return b; }},
        {"bytes after the pixels", [](std::string b) { return b + "tail"; }},
        {"another magic", [](std::string b) { b[0] = 'X'; return b; }},
        {"a huge size claimed", [](std::string b) { b[28] = char(0xff), b[29] = char(0xff), b[30] = char(0xff); return b; }},
        {"garbage", [](std::string b) { return std::string(b.size(), '\x5a'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(file, c.damage(good));
        RasterCache::Picture back;
        EXPECT_FALSE(cache.load("A", 1, 10, back));
        // Written afresh, it is good again.
        ASSERT_TRUE(cache.store("A", 1, 10, s.data(), w, h, w * 4));
        ASSERT_TRUE(cache.load("A", 1, 10, back));
        EXPECT_TRUE(samePixels(s, w * 4, back));
    }
}

struct CachedDrawing : test::RenderFixture {
    fs::path cacheDir = test::freshDataDir() / "cache";
    void startCached() {
        EngineConfig c = test::headlessConfig();
        c.contentDir = content;
        c.cacheDir = cacheDir;
        c.width = 80;
        c.height = 60;
        engine = std::make_unique<Engine>(c);
    }
};

TEST_F(CachedDrawing, TheGameDrawsTheSameFromAGoodBadOrMissingCacheFile) {
    halves("Split", "#ff0000", "#0000ff");
    const std::string scene = R"({"objects":[{"name":"Main Camera","components":[{"type":"Camera","orthographicSize":1,"backgroundColor":"#000000"}]},
        {"name":"S","scale":[1.6,1.2,1],"components":[{"type":"SpriteRenderer","sprite":"T/Split"}]}]})";
    Color left[3], right[3];
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run == 0 ? "no cache file" : run == 1 ? "a good cache file" : "a damaged cache file");
        startCached();
        ASSERT_TRUE(load(scene));
        ASSERT_TRUE(renderer().renderToSurface());
        left[run] = renderer().pixel(25, 30);
        right[run] = renderer().pixel(55, 30);
        Sprite* sprite = engine->resources().load<Sprite>("T/Split");
        ASSERT_NE(sprite, nullptr);
        engine.reset();
        if (run == 1) {
            // Scribble over every kept picture.
            for (auto& e : fs::recursive_directory_iterator(cacheDir))
                if (e.is_regular_file()) writeAll(e.path(), "not a picture");
        }
    }
    for (int run = 0; run < 3; ++run) {
        EXPECT_TRUE(test::near(left[run], Color{1, 0, 0})) << run;
        EXPECT_TRUE(test::near(right[run], Color{0, 0, 1})) << run;
    }
    // The scribbled file was replaced by a good one.
    bool goodFile = false;
    for (auto& e : fs::recursive_directory_iterator(cacheDir))
        if (e.is_regular_file() && fs::file_size(e.path()) > 100) goodFile = true;
    EXPECT_TRUE(goodFile);
}

}  // namespace
