// The engine: the one context of services (time, resources, systems), the active scene and
// the frame loop. One frame, on one thread:
//   1 input; 2 fixed physics steps (physics-step hooks, the world step, contact events);
//   3 start hooks; 4 frame hooks; 5 due routines and delayed calls; 6 animation and particles;
//   7 late-frame hooks, camera shake; 8 drawing; 9 end-of-frame routines, destroys, scene load.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/content/Resources.h"
#include "platform/core/RunStats.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/System.h"
#include "platform/content/Template.h"
#include "platform/core/Time.h"

namespace eng {

struct EngineConfig {
    std::filesystem::path contentDir;  // holds scenes/ and resources/
    std::filesystem::path dataDir;     // saved state; empty: the user's data folder
    std::string appName = "leafrunner";  // names the user's data folder ($XDG_DATA_HOME/<appName>)
    bool headless = true;
    float frameTime = 1.0f / 60.0f;    // the fixed frame time of headless runs
    int width = 1280, height = 720;    // window or off-screen surface, in pixels
    bool fullscreen = false;
    bool vsync = true;
    bool mute = false;
    bool windowHidden = false;         // a real window that is never shown (tests)
    std::string screenshotPath;        // write a PNG of the last frame drawn (also headless)
    std::string replayPath;            // play recorded input from this file
    std::string recordPath;            // record this run's input to this file
    std::filesystem::path cacheDir;    // rasterised pictures kept between runs; empty: none kept
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the one context of services). Asserts when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Resources& resources() { return resources_; }
    // What this run costs so far (frames, first picture, memory).
    RunStats& runStats() { return stats_; }

    // Services by type, the one way to reach each: engine.service<PhysicsWorld>(),
    // service<Audio>(), service<Input>() ...; nullptr when the engine has none. Each system
    // provides itself when made (and withdraws with nullptr).
    template <class T> void provide(T* service) {
        size_t slot = serviceSlot<T>();
        if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
        services_[slot] = service;
    }
    // Asked for many times a frame (every Camera::main(), every interface lookup): a slot by
    // type, not a hash lookup.
    template <class T> T* service() const {
        size_t slot = serviceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

    // ---- scenes -------------------------------------------------------------------------
    // Names of content/scenes/index.json, in order (positions are build indices).
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    int sceneIndex(const std::string& name) const;
    // Asks for a scene load at the end of this frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    // The scene asked for by loadScene, loaded at the end of this frame ("" when none).
    const std::string& pendingSceneLoad() const { return pendingScene_; }
    // Loads a scene at once (start-up, tests): scenes/<name>.json, or the Tiled map
    // levels/<name>.tmj. False, with the error logged, on a content error; then the previous
    // scene stays. Refused from hooks (it would free the objects running them): they call
    // loadScene.
    bool loadSceneNow(const std::string& name);
    bool loadSceneFromJson(const std::string& json, const std::string& name = "Test");
    Scene* activeScene() const { return scene_.get(); }
    // The message of the last content error ("" when none).
    const std::string& lastContentError() const { return lastError_; }

    // ---- objects ------------------------------------------------------------------------
    // A new empty active object in the active scene, optionally under a parent.
    Node* createNode(const std::string& name, Node* parent = nullptr);
    // Spawns a template at a world pose, optionally under a parent; nullptr on a content error.
    Node* spawn(const Template* tmpl, Vec3 position, Quat rotation = {}, Node* parent = nullptr);
    Node* spawn(const Template* tmpl, Node* parent = nullptr);
    Node* spawn(const std::string& templatePath, Vec3 position, Quat rotation = {}, Node* parent = nullptr);
    // A copy of an object loaded from content (its content description, not its run-time state).
    Node* spawnCopy(Node* original, Vec3 position, Quat rotation = {}, Node* parent = nullptr);
    // Destroys an object (with its subtree) or one component at the end of the frame, or an
    // object after a delay in scaled seconds. Its hooks stop at once, get() no longer finds
    // it, and at the frame's end it gets onDisable (when live), onDestroy, and is freed.
    // Handles read empty from then on. Nothing can be added to or moved under a destroyed
    // object: such calls are refused with an error.
    void destroy(Node* node, float delaySeconds = 0);
    void destroy(Component* component);
    // Destroys now (onDisable, onDestroy, free). Safe from any hook: every walk of the tree
    // re-checks after each hook. Asked again from the object's own teardown, it does nothing.
    void destroyImmediate(Node* node);
    // The object (a root) survives scene loads.
    void keepAcrossScenes(Node* node);

    // Finding in the active scene and the surviving objects.
    template <class T> T* findFirst(bool includeInactive = false) const;
    template <class T> std::vector<T*> findAll(bool includeInactive = false) const;
    Node* findWithTag(const std::string& tag) const;
    std::vector<Node*> findAllWithTag(const std::string& tag) const;
    // A root by name or a path "Root/Child/..."; active objects only unless asked.
    Node* find(const std::string& path, bool includeInactive = false) const;
    // Every root: the active scene's, then the surviving ones.
    std::vector<Node*> roots() const;

    // ---- the loop -----------------------------------------------------------------------
    // Runs one whole frame of the given real duration in seconds.
    void frame(float realSeconds);
    // Runs frames of the configured frame time.
    void runFrames(int count);
    // Runs windowed frames in real time until quit is requested, or maxFrames frames (>= 0).
    void run(int maxFrames = -1);
    // The display paces presentation (vsync works): the loop then does not cap 60 frames a
    // second itself. Set by the Renderer.
    void setDisplayPaced(bool on) { displayPaced_ = on; }
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Application focus lost or regained: tells every live component.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    // Systems, in frame order.
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

private:
    // Node and Component reach the live lists and the scheduler below; nothing else does.
    friend class Node;
    friend class Component;

    // The component lists and the scheduler.
    void addLive(Component* c);
    void removeLive(Component* c);
    void queueStart(Component* c);
    RoutineId startRoutine(Component* owner, Routine routine);
    void stopRoutine(Component* owner, RoutineId id);
    void stopRoutines(Component* owner);
    bool routineRunning(RoutineId id) const;
    void addInvoke(Component* owner, std::string_view op, float delay, float interval);
    void cancelInvoke(Component* owner, std::string_view op, bool all);
    bool invoking(const Component* owner, std::string_view op, bool any) const;
    void attachRoot(std::unique_ptr<Node> node, Scene* scene);
    void activate(Node* node);

    struct RoutineEntry;
    struct InvokeEntry;
    struct PendingDestroy {
        Handle<Node> node;
        double due;
    };

    bool loadSceneText(const std::string& text, const std::string& name, const std::string& file);
    bool loadSceneDocument(const nlohmann::json& doc, const std::string& name, const std::string& file, Rect bounds = {});
    bool loadMap(const std::string& name, const std::string& file);
    void unloadScene();
    void teardown(Node* node);
    void teardownComponent(Component* c);
    // Puts a built object under parent (or at the root of the active scene) at a world pose,
    // then wakes it; nullptr when its own hooks destroyed it at once.
    Node* adopt(std::unique_ptr<Node> built, Node* parent, const Vec3* position, const Quat* rotation);
    bool refuseDestroyedParent(const Node* parent, const std::string& what);
    bool refuseWhileRunningHooks(const char* what);
    // Marks the time hooks run: a scene load then would free the objects they run on.
    struct HookScope {
        explicit HookScope(Engine& e) : engine(e) { ++engine.hookDepth_; }
        ~HookScope() { --engine.hookDepth_; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;
        Engine& engine;
    };
    void runPhysicsSteps();
    void runStarts();
    void runRoutines(bool endOfFrame);
    void runInvokes();
    void processDestroys();
    void compactLive();
    template <class F> void forLive(int list, F&& fn);

    EngineConfig config_;
    Time time_;
    Resources resources_;
    RunStats stats_;
    static size_t nextServiceSlot();
    template <class T> static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    std::vector<void*> services_;  // by serviceSlot<T>()
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::string> sceneList_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingScene_;
    std::string lastError_;
    // Live components: [0] every one, [1] with a physics-step hook, [2] frame, [3] late frame.
    struct LiveList {
        std::vector<Component*> items;
        bool holes = false;
    };
    LiveList live_[4];
    std::vector<Handle<Component>> startQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<PendingDestroy> destroys_;
    std::vector<Handle<Component>> componentDestroys_;
    int hookDepth_ = 0;
    uint64_t nextRoutineId_ = 1;
    bool quit_ = false;
    bool appPaused_ = false;
    bool displayPaced_ = false;
    Engine* previous_ = nullptr;
};

template <class T> T* Engine::findFirst(bool includeInactive) const {
    for (Node* r : roots())
        if (T* t = r->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> Engine::findAll(bool includeInactive) const {
    std::vector<T*> out;
    for (Node* r : roots())
        for (T* t : r->getAllInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace eng
