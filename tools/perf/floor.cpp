// The floor of the performance table: a bare SDL2 window with an accelerated renderer that
// clears and presents at 60 frames a second and does nothing else. Whatever the game costs
// above this is ours; below it is the window system and the GL driver.
//
//   perf_floor [--size WxH]   prints "first frame shown S s" after its first picture and
//                             "peak memory M MiB" when closed (SIGTERM or the window's close)
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
volatile std::sig_atomic_t g_quit = 0;
void onSignal(int) { g_quit = 1; }

long peakKiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kib;
}
}  // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 || width > 16384 ||
                height > 16384) {
                std::fprintf(stderr, "perf_floor: --size wants WIDTHxHEIGHT, e.g. 1280x720\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "perf_floor: unknown option '%s' (only --size WxH)\n", argv[i]);
            return 2;
        }
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "perf_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "perf_floor: %s\n", SDL_GetError());
        return 1;
    }
    bool first = true;
    while (!g_quit) {
        auto frameStart = std::chrono::steady_clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) g_quit = 1;
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            first = false;
            std::printf("first frame shown %.3f s\n",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            std::fflush(stdout);
        }
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    std::printf("peak memory %.1f MiB\n", double(peakKiB()) / 1024.0);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
