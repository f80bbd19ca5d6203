// The game's one window (windowed runs only): resizable, aware of high-density displays, with a
// full-screen switch that keeps the desktop's resolution. Engine-internal: the Renderer owns it.
#pragma once
#include <string>

struct SDL_Window;

namespace eng {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a window of width x height window units. False, with error filled, when the window
    // system refuses (no display).
    bool open(const std::string& title, int width, int height, bool fullscreen, bool hidden, std::string& error);
    bool isOpen() const { return window_ != nullptr; }

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    // Size in window units (what mouse and touch positions use); the drawable size in pixels
    // may be larger on high-density displays.
    int width() const;
    int height() const;

    SDL_Window* native() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace eng
