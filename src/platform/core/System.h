// An engine service that takes part in the frame (physics, drawing, audio, input, animation,
// interface). Each system is created by the engine from the system list and lives as long as it.
#pragma once
#include <functional>
#include <memory>

namespace eng {

class Engine;

class System {
public:
    virtual ~System() = default;
    // 1. Input polling and virtual controls.
    virtual void beginFrame() {}
    // 2. After the components' physics-step hooks of one fixed step.
    virtual void physicsStep(float /*stepSeconds*/) {}
    // 6. Animation controllers and particles advance.
    virtual void animate(float /*scaledSeconds*/, float /*realSeconds*/) {}
    // 7. After the late-frame hooks (camera shake).
    virtual void afterLateFrame() {}
    // 8. Drawing (not called when headless unless the system draws off screen).
    virtual void draw() {}
    // 9. After end-of-frame routines and destroys.
    virtual void endFrame() {}
    // Before the objects of the active scene are torn down for a scene load.
    virtual void sceneUnloading() {}
    // Once, when the engine stops, while the last frame's scene still exists (final screenshot).
    virtual void shutdown() {}
};

// Systems register a factory once (static registration); the engine builds them in order.
struct SystemFactory {
    int order;  // lower first: input 10, physics 20, audio 30, animation 40, render 50, interface 60
    std::function<std::unique_ptr<System>(Engine&)> make;
};
void registerSystem(SystemFactory factory);

template <class S>
struct SystemRegistrar {
    explicit SystemRegistrar(int order) {
        registerSystem({order, [](Engine& e) { return std::unique_ptr<System>(new S(e)); }});
    }
};

}  // namespace eng
