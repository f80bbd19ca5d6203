// The interface system: lays out every canvas, turns mouse and finger input into pointer
// events on interface objects, and draws the canvases over the world.
//
// Screen points are pixels with the origin at the top-left corner and y down, as the window
// reports them. Interface space (the world positions of interface objects) is the same
// pixels with the origin at the bottom-left and y up, so node transforms work as usual.
//
// Windowed runs read the mouse and fingers from the event pump. Headless runs (tests,
// replays) feed pointers through injectPointer; the result is the same events.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include <memory>

#include "platform/render/DrawSource.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/interface/PointerHandler.h"
#include "platform/core/System.h"

union SDL_Event;

namespace eng {

class Canvas;
class Component;
class Engine;
class Graphic;
class Node;
class Renderer;
class UIPainter;
class UIRect;
struct UIMesh;

class Interface : public System, public DrawSource {
public:
    explicit Interface(Engine& engine);
    ~Interface() override;

    // The screen the canvases fit, in pixels: the window's, or the configured size headless.
    Vec2 screenSize() const { return screen_; }
    // A new screen size (tests and tools trying other aspect ratios). Lays out again. It holds
    // until the window's size changes.
    void setScreenSize(Vec2 px);
    Vec2 screenToInterface(Vec2 px) const { return {px.x, screen_.y - px.y}; }
    Vec2 interfaceToScreen(Vec2 p) const { return {p.x, screen_.y - p.y}; }

    // Lays out every active canvas now (also done at the start of each frame and before drawing).
    void layout();

    // The graphics under a screen point that catch pointers, topmost first.
    std::vector<Graphic*> raycastAll(Vec2 screenPx);
    Graphic* raycast(Vec2 screenPx);
    // The same as of the last layout (callers that laid out already and ask many times).
    std::vector<Graphic*> hitsAt(Vec2 screenPx);

    // The keyboard and controller focus is drawn as a frame around this rectangle (nullptr: none).
    void setFocusFrame(UIRect* rect);
    UIRect* focusFrame() const;

    // Moves a pointer to a screen point and presses or releases it (-1 the mouse, 0.. fingers).
    // A finger that is released is gone: it leaves whatever it was over.
    void injectPointer(int pointerId, Vec2 screenPx, bool down);
    // Wheel steps at a screen point (y > 0 scrolls content down, toward its top).
    void injectScroll(Vec2 screenPx, Vec2 steps);
    // Releases every pointer that is down (focus lost, scene change).
    void releaseAllPointers();
    // True while the pointer is over an object that catches pointers.
    bool pointerOverInterface(int pointerId) const;
    bool pointerDown(int pointerId) const;
    // Where a pointer was last seen, in screen pixels (origin top-left); (0, 0) when never.
    Vec2 pointerPosition(int pointerId) const;

    // Calls fn for each graphic to draw, in drawing order (bottom first), with its clip
    // rectangle in screen pixels (nullptr when unclipped).
    void forEachDrawn(const std::function<void(Graphic&, const Rect* clip)>& fn);
    // The same for one root canvas.
    void walkDrawn(Canvas& canvas, const std::function<void(Graphic&, const Rect* clip)>& fn);
    // Draws every canvas through a painter (a test's; the Renderer's picture uses its own).
    void drawTo(UIPainter& painter);

    // Drag distance before a drag begins, in pixels.
    static constexpr float kDragThresholdPx = 10.0f;

    // Canvases report themselves while enabled.
    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);

    void beginFrame() override;
    void afterLateFrame() override;
    void sceneUnloading() override;
    // The Renderer asks for the canvases whenever it makes a picture.
    void collectDrawItems(Renderer& renderer) override;

private:
    struct PointerState {
        Vec2 position;
        bool down = false;
        std::vector<Handle<Node>> hovered;  // the hit object and its parents, innermost first
        Handle<Node> press;                 // took the press; gets the release
        Handle<Node> clickTarget;
        Handle<Node> drag;
        Vec2 pressPosition;
        bool dragging = false;
        bool eligibleForClick = false;
        bool useThreshold = true;
    };

    std::vector<Canvas*> sortedCanvases();
    void updateHover(int id, PointerState& p, const PointerEvent& e, bool stillThere);
    void press(PointerState& p, PointerEvent& e);
    void release(PointerState& p, PointerEvent& e);
    void move(PointerState& p, PointerEvent& e);
    PointerEvent eventFor(int id, const PointerState& p) const;
    void onSdlEvent(const SDL_Event& e);
    int fingerSlot(int64_t fingerId, bool allocate);
    // A window point (window units, top-left) as a screen point in output pixels (top-left).
    Vec2 windowToScreen(Vec2 windowPoint) const;

    Engine& engine_;
    Vec2 screen_;
    Vec2 lastOutput_;
    std::vector<Handle<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    std::map<int64_t, int> fingers_;  // the window system's finger ids to our pointer ids
    std::unique_ptr<UIPainter> painter_;  // draws into the Renderer's pictures
    Handle<UIRect> focusFrame_;
    void followOutputSize();
    void paint(UIPainter& painter);
    int64_t laidOutFrame_ = -1;  // the frame whose late layout stands
};

// Sends a pointer event of one kind to every live handler on a node that wants it; the
// object that receives a kind when the pointer is over `start` (itself or a parent).
Node* pointerReceiver(Node* start, PointerKind kind);
void sendPointer(Node* node, PointerKind kind, const PointerEvent& e);

}  // namespace eng
