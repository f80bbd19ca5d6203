/*
 * Opens the SDL window, switches it between windowed and desktop full screen, reports its size and
 * destroys it at the end; a refusal by SDL comes back as error text or goes to the log.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace eng {

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(const std::string& title, int width, int height, bool fullscreen, bool hidden, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = fullscreen;
    return true;
}

void Window::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::error(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    // Set only after SDL has agreed, so after a refused switch toggleFullscreen asks for the same
    // mode again.
    fullscreen_ = on;
}

int Window::width() const {
    // Stays 0 when no window is open, so a caller that divides by the size must check first.
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

}  // namespace eng
