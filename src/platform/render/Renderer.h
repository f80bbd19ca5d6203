// Drawing: the window (windowed runs) or an off-screen picture (headless runs, screenshots),
// the main camera's view of the scene's sprite renderers, and the items other systems submit.
//
// Windowed, every frame is drawn and shown. Headless, nothing is drawn unless asked
// (renderToSurface, saveScreenshot, or a screenshot path in the engine config, written after
// the last frame), so plain headless runs cost nothing here.
//
// Other systems draw in two ways, both per picture: submitWorld / submitScreen during the
// frame (before drawing; the items are dropped at the end of the frame), or a DrawSource that
// the Renderer asks for its items each time it draws. A picture is: the main camera's
// background, world items (sprite renderers included) sorted and seen through the main camera,
// then screen items sorted on top.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/DrawItem.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace eng {

class Camera;
class DrawSource;
class Engine;
class Node;
class Sprite;
class SpriteMask;
class RasterCache;
class SpriteRenderer;
class StatsOverlay;
class Window;

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

class Renderer : public System {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // ---- output ----------------------------------------------------------------------------
    // The picture's size in pixels: the window's drawable size (larger than its size in window
    // units on high-density displays), or the configured size headless.
    PixelSize outputSize() const;
    bool hasWindow() const;
    // The drawing device's name ("opengl", "software" ...; empty before one exists) and
    // whether it draws on graphics hardware.
    std::string deviceName() const;
    bool accelerated() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    // A position in window units, origin top-left (mouse, touch), as a screen point in output
    // pixels from the bottom-left.
    Vec2 windowToScreenPoint(Vec2 windowPoint) const;

    // ---- drawing ---------------------------------------------------------------------------
    // Queues an item for the next picture of this frame (dropped at the end of the frame).
    void submitWorld(const DrawItem& item);
    void submitScreen(const DrawItem& item);
    // Sources are asked for their items at every picture. Keep a source registered no longer
    // than it lives; removing one that is not registered does nothing.
    void addSource(DrawSource* source);
    void removeSource(DrawSource* source);

    // A texture of width x height RGBA bytes (R first, top row first, rows pitchBytes apart).
    // nullptr when the device refuses (bad size, out of memory).
    std::unique_ptr<Texture> createTexture(int width, int height, const void* rgbaPixels, int pitchBytes);
    // The same from a surface (platform code only: text from the font library).
    std::unique_ptr<Texture> createTexture(SDL_Surface* surface);
    // Where the sprite's picture is for drawing about drawnHeightPx pixels tall: vector sprites
    // are rasterised per size step on first use and kept; bitmaps have one picture. Small
    // pictures share atlas textures, so items drawn from them in a row cost one device call:
    // map your uv into the region's uv. Empty when the sprite cannot be rasterised (reported
    // once). Owned by the Renderer.
    TextureRegion spriteImage(const Sprite& sprite, float drawnHeightPx, bool pinnedToView = false);
    // The same picture as a texture of its own (uv 0..1 is the whole sprite). Prefer
    // spriteImage; this one breaks batches.
    const Texture* spriteTexture(const Sprite& sprite, float drawnHeightPx);
    // The raster height spriteImage uses. A picture pinned to the view (under the camera) is
    // never rasterised larger than the output: the screen never shows more of it.
    int rasterHeightFor(const Sprite& sprite, float drawnHeightPx, bool pinnedToView = false) const;
    // Pictures shown in turn in one place at one size (the frames of a meter, say): as soon as
    // a picture has shown one of them, all the others are rasterised at its size, together and
    // off the main thread, so that switching to them later costs nothing.
    void preloadTogether(std::vector<const Sprite*> frames);
    // Rasterises the sprite at a raster height as drawing would (disk cache included) and
    // throws the raster away; the number of pixels made. For measuring.
    long benchRasterise(const Sprite& sprite, int rasterHeight);
    // How many sprite rasters this Renderer has made or read from the disk cache so far.
    int rasterCount() const { return rasterCount_; }

    // ---- pictures --------------------------------------------------------------------------
    // Draws the scene as it is now without showing or keeping it (headless: into the
    // off-screen surface; windowed: into the window's hidden buffer). False without a device.
    bool renderPicture();
    // Draws the scene as it is now into the picture that pixel() and saveScreenshot() read
    // (the off-screen surface headless; a copy of the window's picture windowed). False when
    // no drawing device could be made.
    bool renderToSurface();
    // A pixel of the last picture made by renderToSurface, in output pixels from the
    // bottom-left; transparent black outside the picture or before any.
    Color pixel(int x, int y) const;
    // Draws the scene now and writes it as a PNG. False, with an error line, on failure.
    bool saveScreenshot(const std::string& path);

    struct FrameStats {
        int spritesDrawn = 0;   // sprite renderers that made it into the picture
        int spritesCulled = 0;  // sprite renderers skipped: off screen or outside every mask
        int items = 0;          // quads drawn (tiles and mask pieces count one each)
        int batches = 0;        // device draw calls
    };
    // About the last picture drawn.
    const FrameStats& lastFrameStats() const { return stats_; }
    // The live cost overlay (F3).
    StatsOverlay& statsOverlay() { return *overlay_; }

    // ---- engine-internal: components list themselves while enabled --------------------------
    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    void addSprite(SpriteRenderer* r);
    void removeSprite(SpriteRenderer* r);
    void addMask(SpriteMask* m);
    void removeMask(SpriteMask* m);
    // Live cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void draw() override;
    void endFrame() override;
    void sceneUnloading() override { preloads_.clear(); }
    void shutdown() override;

private:
    struct Queued {
        DrawItem item;
        uint64_t sequence;
    };
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct Batch {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};  // device rectangle x, y (top-left), w, h
    };

    // Device (Renderer.cpp).
    bool openWindow();
    bool ensureDevice();
    void destroyDevice();
    void onEvent(const SDL_Event& e);
    bool capture();

    // Pictures (Renderer.cpp): what to draw, drawing it, and what it looks like in one number.
    CameraView collectPicture(Color& background);
    void paintPicture(const CameraView& view, Color background);
    uint64_t pictureSignature(const CameraView& view, Color background) const;

    // Emission (Renderer.cpp).
    void drawQueue(std::vector<Queued>& queue, bool world, const CameraView& view);
    void emit(const DrawItem& item, bool world, const CameraView& view);
    // A world point in device pixels (y down), and back.
    Vec2 toDevice(Vec2 world, const CameraView& view) const;
    Vec2 fromDevice(Vec2 device, const CameraView& view) const;
    // Whether four points are the corners of an upright rectangle, in any order and facing.
    static bool axisAlignedQuad(const Vec2 c[4]);
    void flush();
    // The software device draws upright rectangles far faster as copies than as triangles.
    bool emitAsCopy(const DrawItem& item, const Batch& key, bool world, const CameraView& view);

    // Scene sprites (RendererSprites.cpp).
    struct RasterJob {
        const Sprite* sprite = nullptr;
        int height = 0;
        uint64_t key = 0;
        SDL_Surface* surface = nullptr;
    };
    // A new RGBA raster of the sprite (from the disk cache when it has a good one).
    SDL_Surface* rasterise(const Sprite& sprite, int rasterHeight) const;
    // Rasterises the jobs on several threads and hands each finished one to done() on the
    // calling thread as soon as it is ready (which uploads and frees it), so at most one raster
    // per thread is held at a time instead of all of them.
    void rasteriseAll(std::vector<RasterJob>& jobs, const std::function<void(size_t)>& done) const;
    // Uploads (and frees) a raster; keeps only its inked part when the margins are worth it.
    TextureRegion imageFromSurface(SDL_Surface* s);
    // The sprite renderers with a sprite whose box overlaps the view, into visible_.
    void findVisibleSprites(const CameraView& view);
    // Rasterises the sprites the main camera is about to show that have no picture yet, in
    // parallel, so the first picture of a scene does not draw its SVGs one by one.
    void prefetchSprites(const CameraView& view);
    // r last showed its sprite at heightPx (and pinned so) with pictures still current.
    bool showsSame(const SpriteRenderer& r, float heightPx, bool pinned) const;
    // spriteImage for r, skipped while r shows the same as the frame before.
    TextureRegion shownImage(SpriteRenderer& r, float heightPx, bool pinned);
    void runPreloads();
    void gatherSprites(const CameraView& view);
    void gatherSprite(SpriteRenderer& r, const CameraView& view);
    // Fills maskPieces_ with the masks over worldBox; false when there are none.
    bool maskClips(Rect worldBox, const CameraView& view);

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<StatsOverlay> overlay_;
    SDL_Renderer* device_ = nullptr;
    SDL_Surface* target_ = nullptr;    // headless: the surface the software device draws on
    SDL_Surface* captured_ = nullptr;  // the last picture of renderToSurface
    std::shared_ptr<int> deviceAlive_;
    bool videoStarted_ = false;
    bool deviceFailed_ = false;
    bool software_ = false;  // the device draws with the processor

    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SpriteMask*> masks_;
    std::vector<DrawSource*> sources_;
    uint64_t nextSerial_ = 1;
    uint64_t submitCount_ = 0;

    std::vector<Queued> world_, screen_;
    std::vector<uint32_t> order_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> maskPieces_;  // the clip rectangles (output pixels) of one masked sprite
    Batch batch_;
    PixelSize pictureSize_;
    const Node* viewCamera_ = nullptr;
    std::vector<SpriteRenderer*> visible_;  // of the picture being made, in list order  // the main camera's object, for the picture being made
    std::optional<uint64_t> shownSignature_;  // the picture the window shows now
    FrameStats stats_;

    struct Preload {
        std::vector<const Sprite*> frames;
    };
    std::vector<Preload> preloads_;
    // The height in pixels each sprite was last drawn at, by sprite serial: for spriteImage
    // and for spriteTexture.
    std::unordered_map<uint64_t, float> lastImageHeight_, lastTextureHeight_;
    std::unique_ptr<RasterCache> rasterCache_;
    mutable std::atomic<int> rasterCount_{0};
    std::unordered_map<uint64_t, TextureRegion> spriteImages_;
    // Changes whenever pictures already handed out may no longer hold (device lost, output
    // resized), so renderers ask again.
    uint64_t imageGeneration_ = 1;
    std::unordered_map<uint64_t, std::unique_ptr<Texture>> spriteTextures_;
    std::unique_ptr<TextureAtlas> atlas_;
    std::vector<std::unique_ptr<Texture>> ownTextures_;  // sprite pictures too large for the atlas
};

}  // namespace eng
