/*
 * Draws the main camera's world, the items of the draw sources and the stats overlay through an
 * SDL renderer, into a window or, when headless, into a memory surface made on first need.
 * collectPicture fills the world and screen queues; paintPicture sorts each and turns its items
 * into triangle batches or, on the software device, plain copies. draw skips a picture whose
 * signature equals the one shown, while renderPicture paints regardless and capture reads the
 * result back for pixel and saveScreenshot. Textures belong to the device, so destroyDevice lets
 * go of them first.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <type_traits>

#include "platform/render/Camera.h"
#include "platform/render/DrawSource.h"
#include "platform/core/Engine.h"
#include "platform/input/EventPump.h"
#include "platform/core/Log.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StatsOverlay.h"
#include "platform/render/Window.h"

namespace eng {

namespace {

const SystemRegistrar<Renderer> kRegister(50);

constexpr const char* kWindowTitle = "Leafrunner";
// Largest picture or texture side we ask any device for, in pixels.
constexpr int kMaxSide = 16384;

// Values outside 0..1 are clamped before scaling; 0.5 becomes 127.5 and rounds to 128.
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

SDL_BlendMode toSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Pictures and textures share one byte order: R, G, B, A in memory.
constexpr Uint32 kRgba = SDL_PIXELFORMAT_RGBA32;

// Whether four points (x, y at the given float stride) are the corners of an upright
// rectangle, in any order and facing.
bool axisAligned(const float* xs, const float* ys, int stride) {
    constexpr float e = 0.01f;
    float x0 = xs[0], y0 = ys[0];
    float x1 = x0, y1 = y0;
    // Finds a second x and a second y that differ from the first corner's; the next loop then
    // wants each corner on one of the two. Corners with x 0, 4, 4, 0 pass, while a square on its
    // tip with x 0, 1, 2, 1 ends with x1 = 1 and fails at the 2.
    for (int k = 1; k < 4; ++k) {
        float x = xs[k * stride], y = ys[k * stride];
        if (std::fabs(x - x0) > e) x1 = x;
        if (std::fabs(y - y0) > e) y1 = y;
    }
    for (int k = 0; k < 4; ++k) {
        float x = xs[k * stride], y = ys[k * stride];
        if ((std::fabs(x - x0) > e && std::fabs(x - x1) > e) || (std::fabs(y - y0) > e && std::fabs(y - y1) > e)) return false;
    }
    return true;
}

template <class T> void removeKeepingOrder(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(engine), overlay_(std::make_unique<StatsOverlay>(engine)),
      rasterCache_(std::make_unique<RasterCache>(engine.config().cacheDir)) {
    engine.provide<Renderer>(this);
    if (engine.config().headless) return;  // the off-screen device is made on first need
    if (!openWindow()) {
        // No display: nothing can be shown, so the run ends cleanly instead of spinning.
        engine.requestQuit();
        return;
    }
    if (auto* pump = engine.service<EventPump>()) pump->subscribe([this](const SDL_Event& e) { onEvent(e); });
}

Renderer::~Renderer() {
    // Components may outlive the renderer. Clearing their back pointers leaves none of them
    // pointing at a destroyed object.
    for (Camera* c : cameras_) c->renderer_ = nullptr, c->listIndex_ = -1;
    for (SpriteRenderer* r : sprites_) r->renderer_ = nullptr, r->listIndex_ = -1;
    for (SpriteMask* m : masks_) m->renderer_ = nullptr, m->listIndex_ = -1;
    destroyDevice();
    // Withdraws the service only if it is still this renderer, so one provided later stays in
    // place.
    if (engine_.service<Renderer>() == this) engine_.provide<Renderer>(nullptr);
}

// ---- device -----------------------------------------------------------------------------

bool Renderer::openWindow() {
    // Set before the video system starts, since SDL reads this hint while starting it.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("cannot start the video system: ") + SDL_GetError());
        deviceFailed_ = true;
        return false;
    }
    videoStarted_ = true;
    const EngineConfig& cfg = engine_.config();
    window_ = std::make_unique<Window>();
    std::string error;
    if (!window_->open(kWindowTitle, cfg.width, cfg.height, cfg.fullscreen, cfg.windowHidden, error)) {
        log::error(error);
        window_.reset();
        deviceFailed_ = true;
        return false;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    device_ = SDL_CreateRenderer(window_->native(), -1, flags);
    if (!device_) {
        log::info(std::string("no accelerated drawing (") + SDL_GetError() + "), drawing in software");
        device_ = SDL_CreateRenderer(window_->native(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device_) {
        log::error(std::string("cannot draw into the window: ") + SDL_GetError());
        window_.reset();
        deviceFailed_ = true;
        return false;
    }
    // A fresh token for each device. createTexture gives every texture a share of it, and
    // destroyDevice drops it to tell those textures that the device is gone.
    deviceAlive_ = std::make_shared<int>(0);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device_, &info);
    // The flags asked for are requests only. Whether drawing is in software, and whether the
    // display paces the frames, is taken from what the device reports.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    engine_.setDisplayPaced((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
    log::info(std::string("drawing with ") + (info.name ? info.name : "?") +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", 60 fps cap"));
    return true;
}

bool Renderer::ensureDevice() {
    if (device_) return true;
    // A failure is remembered, so the error is logged once and later calls give up at once.
    if (deviceFailed_ || window_) return false;
    const EngineConfig& cfg = engine_.config();
    int w = std::clamp(cfg.width, 1, kMaxSide), h = std::clamp(cfg.height, 1, kMaxSide);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kRgba);
    // The software renderer draws straight into target_, so the surface has to live as long as the
    // device.
    if (target_) device_ = SDL_CreateSoftwareRenderer(target_);
    if (!device_) {
        log::error(std::string("cannot make the off-screen picture: ") + SDL_GetError());
        if (target_) SDL_FreeSurface(target_);
        target_ = nullptr;
        deviceFailed_ = true;
        return false;
    }
    deviceAlive_ = std::make_shared<int>(0);
    software_ = true;
    return true;
}

void Renderer::destroyDevice() {
    // The order matters. Textures are let go while their device still exists, target_ is freed
    // only after the renderer that draws into it, and the window closes after its renderer but
    // before the video system stops.
    if (overlay_) overlay_->releaseTexture();
    spriteImages_.clear();
    ++imageGeneration_;
    spriteTextures_.clear();
    atlas_.reset();
    ownTextures_.clear();
    deviceAlive_.reset();  // textures still held elsewhere must not free themselves now
    if (device_) SDL_DestroyRenderer(device_);
    device_ = nullptr;
    if (target_) SDL_FreeSurface(target_);
    target_ = nullptr;
    if (captured_) SDL_FreeSurface(captured_);
    captured_ = nullptr;
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

void Renderer::onEvent(const SDL_Event& e) {
    // Key repeats are ignored; otherwise holding F11 down would switch back and forth.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!fullscreen());
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay_->setVisible(!overlay_->visible());
    // The window system may have lost or scaled what was shown: show it again.
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        shownSignature_.reset();
}

PixelSize Renderer::outputSize() const {
    // Tries the most exact source first: the device's output, then the window, the off-screen
    // surface and last the configured size. On a high-density display the window's own size can be
    // smaller than its output in pixels. Each path gives at least 1 a side, so callers may divide
    // by the result.
    if (device_ && window_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(device_, &w, &h) == 0 && w > 0 && h > 0) return {w, h};
    }
    if (window_) return {std::max(window_->width(), 1), std::max(window_->height(), 1)};
    if (target_) return {target_->w, target_->h};
    const EngineConfig& cfg = engine_.config();
    return {std::clamp(cfg.width, 1, kMaxSide), std::clamp(cfg.height, 1, kMaxSide)};
}

bool Renderer::hasWindow() const { return window_ != nullptr; }

std::string Renderer::deviceName() const {
    SDL_RendererInfo info{};
    if (!device_ || SDL_GetRendererInfo(device_, &info) != 0 || !info.name) return {};
    return info.name;
}

bool Renderer::accelerated() const {
    SDL_RendererInfo info{};
    return device_ && SDL_GetRendererInfo(device_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}
bool Renderer::fullscreen() const { return window_ && window_->fullscreen(); }
void Renderer::setFullscreen(bool on) {
    if (window_) window_->setFullscreen(on);
}

Vec2 Renderer::windowToScreenPoint(Vec2 p) const {
    // Window points have y down from the top and may be coarser than output pixels. With an
    // 800x600 window and a 1600x1200 output, (100, 50) becomes (200, 1100).
    PixelSize out = outputSize();
    float sx = 1, sy = 1;
    if (window_ && window_->width() > 0 && window_->height() > 0) {
        sx = float(out.width) / float(window_->width());
        sy = float(out.height) / float(window_->height());
    }
    return {p.x * sx, float(out.height) - p.y * sy};
}

// ---- lists ------------------------------------------------------------------------------

void Renderer::addCamera(Camera* c) {
    // A camera that already belongs to a renderer is left alone, so it cannot get into the list
    // twice.
    if (!c || c->renderer_) return;
    c->renderer_ = this;
    cameras_.push_back(c);
}
void Renderer::removeCamera(Camera* c) {
    if (!c || c->renderer_ != this) return;
    removeKeepingOrder(cameras_, c);
    c->renderer_ = nullptr;
}

void Renderer::addSprite(SpriteRenderer* r) {
    if (!r || r->renderer_) return;
    // Given on the first add only: a sprite that is removed and added again keeps its serial.
    if (r->drawSerial_ == 0) r->drawSerial_ = nextSerial_++;
    r->renderer_ = this;
    r->listIndex_ = int(sprites_.size());
    sprites_.push_back(r);
}
void Renderer::removeSprite(SpriteRenderer* r) {
    if (!r || r->renderer_ != this) return;
    int i = r->listIndex_;
    if (i >= 0 && i < int(sprites_.size()) && sprites_[size_t(i)] == r) {
        // Order in this list does not matter (drawing sorts), so removal is a swap.
        sprites_[size_t(i)] = sprites_.back();
        // The moved sprite learns its new place, or its own removal would look in the wrong slot.
        // If r is itself the last one, this writes its old index, which is set to -1 below.
        sprites_[size_t(i)]->listIndex_ = i;
        sprites_.pop_back();
    }
    r->renderer_ = nullptr;
    r->listIndex_ = -1;
}

void Renderer::addMask(SpriteMask* m) {
    if (!m || m->renderer_) return;
    m->renderer_ = this;
    masks_.push_back(m);
}
void Renderer::removeMask(SpriteMask* m) {
    if (!m || m->renderer_ != this) return;
    removeKeepingOrder(masks_, m);
    m->renderer_ = nullptr;
}

void Renderer::addSource(DrawSource* s) {
    // A source added twice is kept once, so its items are not submitted twice for one picture.
    if (s && std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void Renderer::removeSource(DrawSource* s) { removeKeepingOrder(sources_, s); }

// ---- submission and textures ------------------------------------------------------------

void Renderer::submitWorld(const DrawItem& item) { world_.push_back({item, (uint64_t(1) << 62) + submitCount_++}); }
void Renderer::submitScreen(const DrawItem& item) { screen_.push_back({item, submitCount_++}); }

std::unique_ptr<Texture> Renderer::createTexture(int width, int height, const void* rgbaPixels, int pitchBytes) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log::error("texture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels refused (1 to " +
                   std::to_string(kMaxSide) + " a side)");
        return nullptr;
    }
    if (!ensureDevice()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(device_, kRgba, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        log::error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // Without pixels the texture's contents are undefined until something is written into it.
    if (rgbaPixels) SDL_UpdateTexture(t, nullptr, rgbaPixels, pitchBytes);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::unique_ptr<Texture>(new Texture(t, width, height, deviceAlive_));
}

std::unique_ptr<Texture> Renderer::createTexture(SDL_Surface* surface) {
    if (!surface || !ensureDevice()) return nullptr;
    // SDL copies the pixels, so the surface stays the caller's to free.
    SDL_Texture* t = SDL_CreateTextureFromSurface(device_, surface);
    if (!t) {
        log::error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::unique_ptr<Texture>(new Texture(t, surface->w, surface->h, deviceAlive_));
}

// ---- pictures ---------------------------------------------------------------------------

void Renderer::draw() {
    if (!window_ || !device_) return;  // headless pictures are made only on request
    Color bg;
    CameraView view = collectPicture(bg);
    // The same picture as the one on screen: nothing to draw or show. Menus at rest cost
    // almost nothing this way; the engine waits for input or the next frame instead.
    uint64_t signature = pictureSignature(view, bg);
    if (shownSignature_ && *shownSignature_ == signature) {
        // paintPicture normally empties the queues; on this early return nobody else would before
        // the next picture is collected.
        world_.clear();
        screen_.clear();
        return;
    }
    paintPicture(view, bg);
    SDL_RenderPresent(device_);
    // Remembered only after the picture was presented. onEvent and renderPicture reset it when the
    // window can no longer be relied on to show that picture.
    shownSignature_ = signature;
    engine_.runStats().notePicture();
    engine_.runStats().notePresented();
    // After the picture is out: what it will show next is made while the player looks.
    runPreloads();
}

void Renderer::endFrame() {
    // Also drops items that were submitted but not drawn, as in a headless run where draw returns
    // at once; the queues would grow from frame to frame otherwise.
    world_.clear();
    screen_.clear();
    // Sequence numbers go into the picture's signature. Counting from 0 again gives an unchanged
    // picture the same numbers next time, so draw can recognise it.
    submitCount_ = 0;
}

void Renderer::shutdown() {
    const std::string& path = engine_.config().screenshotPath;
    // Draws the scene once more instead of keeping the last shown picture, which makes this work
    // without a window too.
    if (!path.empty()) saveScreenshot(path);
}

CameraView Renderer::collectPicture(Color& background) {
    stats_ = {};
    PixelSize size = outputSize();
    if (size.width != pictureSize_.width || size.height != pictureSize_.height) ++imageGeneration_;
    pictureSize_ = size;
    Camera* cam = Camera::main();
    viewCamera_ = cam ? &cam->node() : nullptr;
    CameraView view;
    if (cam) view = cam->view(true);
    // Replaces the pixel size in the camera's view with that of the picture being made, so that
    // toDevice scales to the right number of pixels.
    view.pixelWidth = pictureSize_.width;
    view.pixelHeight = pictureSize_.height;
    background = cam ? cam->backgroundColor : Color::black();
    if (cam) {
        findVisibleSprites(view);
        prefetchSprites(view);
        gatherSprites(view);
        visible_.clear();
    } else {
        world_.clear();  // without a camera nothing sees the world
    }
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->collectDrawItems(*this);
    // Asked last, so what it submits gets higher sequence numbers than the sources' items and lies
    // over them where layer and order are equal.
    overlay_->collectDrawItems(*this);
    return view;
}

void Renderer::paintPicture(const CameraView& view, Color bg) {
    // The picture is a screen: always opaque, whatever the background's alpha.
    SDL_RenderSetClipRect(device_, nullptr);
    SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device_, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
    SDL_RenderClear(device_);
    batch_ = {};
    drawQueue(world_, true, view);
    drawQueue(screen_, false, view);
    // The last batch is still waiting here, since emit sends one off only when an item that cannot
    // join it follows.
    flush();
    SDL_RenderSetClipRect(device_, nullptr);
    world_.clear();
    screen_.clear();
}

namespace {
// Mixes whole values, not bytes: the picture's signature is taken every frame over every
// draw item, so it must cost little; a change it misses would leave a stale picture up.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    template <class T> void add(const T& v) {
        static_assert(sizeof(T) <= 8 && std::is_trivially_copyable_v<T>);
        // The word starts at zero because a float or a bool fills only part of it; leftover bytes
        // would give equal values different hashes.
        uint64_t w = 0;
        std::memcpy(&w, &v, sizeof(T));
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        // The multiplication carries changes only towards the high bits; this brings them back
        // down, so that later steps spread them again.
        h ^= h >> 29;
    }
    void add(Vec2 v) { add(v.x), add(v.y); }
    void add(Rect r) { add(r.x), add(r.y), add(r.w), add(r.h); }
    void add(Color c) { add(c.r), add(c.g), add(c.b), add(c.a); }
};
}  // namespace

uint64_t Renderer::pictureSignature(const CameraView& view, Color bg) const {
    // Values are compared by their bits. 0.0 and -0.0 therefore count as different, which costs
    // one needless redraw and nothing more.
    Hasher h;
    h.add(view.center), h.add(view.halfHeight), h.add(view.pixelWidth), h.add(view.pixelHeight), h.add(bg);
    for (const auto* queue : {&world_, &screen_}) {
        // The length marks where one queue ends, so an item that moves from the world queue to the
        // screen queue changes the signature.
        h.add(queue->size());
        for (const Queued& q : *queue) {
            const DrawItem& d = q.item;
            h.add(d.texture);
            // The address stays the same when a texture gets new contents, so the version is mixed
            // in next to it.
            h.add(d.texture ? d.texture->version() : 0);
            for (const Vec2& c : d.corners) h.add(c);
            h.add(d.uv), h.add(d.color), h.add(uint8_t(d.blend)), h.add(d.sortingLayer), h.add(d.sortingOrder);
            h.add(d.depth), h.add(d.clipped), h.add(d.clipRect), h.add(q.sequence);
        }
    }
    return h.h;
}

bool Renderer::renderPicture() {
    if (!ensureDevice()) return false;
    Color bg;
    CameraView view = collectPicture(bg);
    paintPicture(view, bg);
    shownSignature_.reset();  // the window's buffer no longer holds what was shown
    return true;
}

bool Renderer::capture() {
    if (!device_) return false;
    PixelSize s = pictureSize_;
    // The surface is reused while the size stays the same. It follows pictureSize_, the size of
    // the picture collected last, and not the window's present size.
    if (!captured_ || captured_->w != s.width || captured_->h != s.height) {
        if (captured_) SDL_FreeSurface(captured_);
        captured_ = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, kRgba);
        if (!captured_) {
            log::error(std::string("cannot keep the picture: ") + SDL_GetError());
            return false;
        }
    }
    if (SDL_RenderReadPixels(device_, nullptr, kRgba, captured_->pixels, captured_->pitch) != 0) {
        log::error(std::string("cannot read the picture back: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Renderer::renderToSurface() {
    bool ok = renderPicture() && capture();
    if (ok) runPreloads();
    return ok;
}

Color Renderer::pixel(int x, int y) const {
    // Reads the last captured picture, so renderToSurface must have succeeded before. Points
    // outside it, or no capture at all, give a clear colour.
    if (!captured_ || x < 0 || y < 0 || x >= captured_->w || y >= captured_->h) return Color::clear();
    // y counts from the bottom while the rows are stored top first: in a picture 720 high, y = 0
    // reads row 719.
    const auto* row = static_cast<const uint8_t*>(captured_->pixels) + size_t(captured_->h - 1 - y) * size_t(captured_->pitch);
    const uint8_t* p = row + size_t(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (!renderToSurface()) {
        log::error("screenshot '" + path + "' not written: nothing to draw with");
        return false;
    }
    if (IMG_SavePNG(captured_, path.c_str()) != 0) {
        log::error("screenshot '" + path + "' not written: " + IMG_GetError());
        return false;
    }
    log::info("screenshot written to " + path);
    return true;
}

// ---- emission ---------------------------------------------------------------------------

void Renderer::drawQueue(std::vector<Queued>& queue, bool world, const CameraView& view) {
    // Sorts indices and leaves the items in place, so a swap moves four bytes and not a whole
    // DrawItem.
    order_.resize(queue.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(), [&](uint32_t ia, uint32_t ib) {
        const Queued& a = queue[ia];
        const Queued& b = queue[ib];
        if (a.item.sortingLayer != b.item.sortingLayer) return a.item.sortingLayer < b.item.sortingLayer;
        if (a.item.sortingOrder != b.item.sortingOrder) return a.item.sortingOrder < b.item.sortingOrder;
        if (world && a.item.depth != b.item.depth) return a.item.depth > b.item.depth;
        // std::sort does not keep equal elements in order. The sequence decides every tie, or
        // overlapping items could change places from one frame to the next.
        return a.sequence < b.sequence;
    });
    for (uint32_t i : order_) emit(queue[i].item, world, view);
}

bool Renderer::axisAlignedQuad(const Vec2 c[4]) {
    // Lets the corners be read as one run of floats, in which each x, and likewise each y, lies
    // two floats after the last.
    static_assert(sizeof(Vec2) == 2 * sizeof(float));
    return axisAligned(&c[0].x, &c[0].y, 2);
}

Vec2 Renderer::toDevice(Vec2 p, const CameraView& view) const {
    const float ppu = view.pixelsPerUnit();
    // World y runs up and device y down, hence the subtraction. With the centre at (0, 0), half
    // height 5 and 1280x720 pixels there are 72 pixels to a unit, so world (1, 1) lands on (712,
    // 288).
    return {(p.x - view.center.x) * ppu + float(pictureSize_.width) * 0.5f, float(pictureSize_.height) * 0.5f - (p.y - view.center.y) * ppu};
}

Vec2 Renderer::fromDevice(Vec2 d, const CameraView& view) const {
    const float ppu = view.pixelsPerUnit();
    // The exact inverse of toDevice: in the same view (712, 288) gives (1, 1) again.
    return {(d.x - float(pictureSize_.width) * 0.5f) / ppu + view.center.x, (float(pictureSize_.height) * 0.5f - d.y) / ppu + view.center.y};
}

void Renderer::emit(const DrawItem& item, bool world, const CameraView& view) {
    // Fully transparent: it changes no pixel in either blend, so it costs nothing either
    // (hidden dimmers and open transition screens cover the whole screen).
    if (toByte(item.color.a) == 0) return;
    const float H = float(pictureSize_.height);
    // What items must have in common to go out in one draw call: texture, blend mode and clip
    // rectangle.
    Batch key;
    key.texture = item.texture;
    key.blend = item.blend;
    if (item.clipped) {
        const Rect& c = item.clipRect;
        // Rounds the clip rectangle to whole pixels, turns it to y down and cuts it to the
        // picture. In a picture 720 high, y = 100 with h = 50 gives rows 570 to 620.
        int x0 = std::max(int(std::lround(c.x)), 0);
        int x1 = std::min(int(std::lround(c.x + c.w)), pictureSize_.width);
        int y0 = std::max(int(std::lround(H - (c.y + c.h))), 0);
        int y1 = std::min(int(std::lround(H - c.y)), pictureSize_.height);
        if (x1 <= x0 || y1 <= y0) return;  // nothing of it can show
        key.clipped = true;
        key.clip[0] = x0, key.clip[1] = y0, key.clip[2] = x1 - x0, key.clip[3] = y1 - y0;
    }
    // True means the item is dealt with, even when it was too thin to show; false means it still
    // has to be drawn as triangles.
    if (software_ && emitAsCopy(item, key, world, view)) return;
    bool same = key.texture == batch_.texture && key.blend == batch_.blend && key.clipped == batch_.clipped &&
                std::equal(key.clip, key.clip + 4, batch_.clip);
    if (!same) {
        // Must come before batch_ changes, because flush draws the waiting vertices with the
        // texture, blend and clip in batch_.
        flush();
        batch_ = key;
    }

    uint8_t r = toByte(item.color.r), g = toByte(item.color.g), b = toByte(item.color.b), a = toByte(item.color.a);
    const float u0 = item.uv.x, u1 = item.uv.x + item.uv.w, v0 = item.uv.y, v1 = item.uv.y + item.uv.h;
    // v grows downwards in the texture, so the two bottom corners, which come first, take the
    // larger v1.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
    // Indices count from the start of the batch: the second quad in it begins at vertex 4.
    int base = int(vertices_.size());
    for (int k = 0; k < 4; ++k) {
        Vec2 p = item.corners[k];
        Vec2 d = world ? toDevice(p, view) : Vec2{p.x, H - p.y};
        vertices_.push_back({d.x, d.y, r, g, b, a, us[k], vs[k]});
    }
    // Only upright quads are rounded; moving each corner of a turned one to a whole pixel would
    // bend its shape and make it jitter as it turns.
    if (!item.keepEdges && axisAligned(&vertices_[size_t(base)].x, &vertices_[size_t(base)].y, int(sizeof(Vertex) / sizeof(float)))) {
        // Edges on whole pixels: neighbours that share an edge (ground tiles) cover every pixel
        // between them exactly once, at any zoom.
        for (int k = 0; k < 4; ++k) {
            Vertex& vx = vertices_[size_t(base + k)];
            vx.x = std::round(vx.x);
            vx.y = std::round(vx.y);
        }
    }
    // The software device turns two-triangle rectangles into plain copies, and gets quarter
    // turns (picture axes swapped on screen) wrong doing so; split those along the other
    // diagonal, which it draws as triangles.
    const Vertex* v = &vertices_[size_t(base)];
    // True when the picture's bottom edge, corner 0 to 1, stands vertical on the screen and its
    // left edge, 0 to 3, lies level: a quarter turn, mirrored or not.
    bool swapped = std::fabs(v[1].x - v[0].x) < 0.01f && std::fabs(v[3].y - v[0].y) < 0.01f;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3}, kOtherDiagonal[6] = {0, 1, 3, 1, 2, 3};
    for (int q : swapped ? kOtherDiagonal : kQuad) indices_.push_back(base + q);
    ++stats_.items;
}

bool Renderer::emitAsCopy(const DrawItem& item, const Batch& key, bool world, const CameraView& view) {
    // Device corners, y down.
    const float H = float(pictureSize_.height);
    Vec2 c[4];
    for (int k = 0; k < 4; ++k) {
        Vec2 p = item.corners[k];
        c[k] = world ? toDevice(p, view) : Vec2{p.x, H - p.y};
    }
    // Only an upright rectangle, possibly mirrored, is a copy.
    constexpr float e = 0.01f;
    // Compares the bottom, top, left and right edges in turn. A quarter-turned picture fails here,
    // although emit's axisAligned accepts it, because a copy with flips cannot swap the picture's
    // axes.
    bool upright = std::fabs(c[0].y - c[1].y) < e && std::fabs(c[2].y - c[3].y) < e && std::fabs(c[0].x - c[3].x) < e &&
                   std::fabs(c[1].x - c[2].x) < e;
    // Returns before the batch or the device is touched, so emit can carry on as if nothing had
    // been tried.
    if (!upright) return false;
    flush();  // whatever was queued before goes first
    SDL_RenderSetClipRect(device_, nullptr);
    if (key.clipped) {
        SDL_Rect clip{key.clip[0], key.clip[1], key.clip[2], key.clip[3]};
        SDL_RenderSetClipRect(device_, &clip);
    }
    // Edges on whole pixels, as drawn triangles have them (see emit).
    auto edge = [&item](float v) { return item.keepEdges ? v : std::round(v); };
    // A mirrored item has its left corner on the right, so the edges are sorted here; the flip
    // below restores the facing.
    float x0 = edge(std::min(c[0].x, c[1].x)), x1 = edge(std::max(c[0].x, c[1].x));
    float y0 = edge(std::min(c[0].y, c[3].y)), y1 = edge(std::max(c[0].y, c[3].y));
    if (x1 <= x0 || y1 <= y0) return true;  // thinner than half a pixel: covers no pixel centre
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    uint8_t r = toByte(item.color.r), g = toByte(item.color.g), b = toByte(item.color.b), a = toByte(item.color.a);
    if (!item.texture) {
        SDL_SetRenderDrawBlendMode(device_, toSdl(item.blend));
        SDL_SetRenderDrawColor(device_, r, g, b, a);
        SDL_RenderFillRectF(device_, &dst);
    } else {
        SDL_Texture* tex = item.texture->native();
        float tw = float(item.texture->width()), th = float(item.texture->height());
        // Turns the fractions into whole texels: in a texture 64 wide, uv.x = 0.25 and uv.w = 0.5
        // give texels 16 to 47. At least one texel is kept, so a very thin slice still has
        // something to sample.
        SDL_Rect src{int(std::lround(item.uv.x * tw)), int(std::lround(item.uv.y * th)),
                     std::max(1, int(std::lround(item.uv.w * tw))), std::max(1, int(std::lround(item.uv.h * th)))};
        // With y down, the top-left corner normally has the smaller y; a larger one means that the
        // picture stands on its head.
        int flip = (c[1].x < c[0].x ? SDL_FLIP_HORIZONTAL : 0) | (c[3].y > c[0].y ? SDL_FLIP_VERTICAL : 0);
        // These settings stay on the texture. The blend mode is set again before each use, but
        // flush does not touch the tint, so that is put back below.
        SDL_SetTextureBlendMode(tex, toSdl(item.blend));
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        SDL_RenderCopyExF(device_, tex, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);  // geometry tints through its vertices
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderSetClipRect(device_, nullptr);
    ++stats_.items;
    // Each copy is a device call of its own and counts as a whole batch.
    ++stats_.batches;
    return true;
}

void Renderer::flush() {
    // Nothing waiting is normal, as with the first item of a picture, and then no device state is
    // changed.
    if (indices_.empty()) return;
    if (batch_.clipped) {
        SDL_Rect clip{batch_.clip[0], batch_.clip[1], batch_.clip[2], batch_.clip[3]};
        SDL_RenderSetClipRect(device_, &clip);
    } else {
        SDL_RenderSetClipRect(device_, nullptr);
    }
    // A flat batch has no texture to carry the blend mode, so it goes to the device's draw blend
    // mode, which SDL uses for geometry without a texture.
    SDL_Texture* tex = batch_.texture ? batch_.texture->native() : nullptr;
    if (tex) SDL_SetTextureBlendMode(tex, toSdl(batch_.blend));
    else SDL_SetRenderDrawBlendMode(device_, toSdl(batch_.blend));
    // SDL walks the vertices from the addresses of x, r and u in steps of sizeof(Vertex). Vertex
    // must therefore keep x and y together, the four colour bytes in the order r, g, b, a, and u
    // and v together.
    const Vertex& v0 = vertices_.front();
    SDL_RenderGeometryRaw(device_, tex, &v0.x, int(sizeof(Vertex)), reinterpret_cast<const SDL_Color*>(&v0.r),
                          int(sizeof(Vertex)), &v0.u, int(sizeof(Vertex)), int(vertices_.size()), indices_.data(),
                          int(indices_.size()), int(sizeof(int)));
    ++stats_.batches;
    // Both lists are emptied together, since the indices of the next batch count from vertex 0
    // again.
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
