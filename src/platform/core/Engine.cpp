/*
 * Runs the game: it owns the scenes, the systems, the routines and the delayed calls, and frame()
 * drives them in a fixed order. Content is first built as detached nodes, then attached to a scene
 * and activated, which is when hooks start to run. Hooks may create or destroy objects at any
 * moment, so the walks use handles or indices, removals only mark entries, and the lists are
 * tidied at set points. Ordinary destruction and scene changes wait for the end of the frame.
 * g_current names the engine that code without a reference reaches.
 */
#include "platform/core/Engine.h"
#include "platform/input/EventPump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentReader.h"
#include "platform/content/TiledMap.h"

namespace eng {

size_t Engine::nextServiceSlot() {
    // One counter serves the whole process, so each call gets a slot number of its own, starting
    // at 0.
    static std::atomic<size_t> next{0};
    return next++;
}

namespace {
// Runs one load of content; whatever it throws is one content error naming `file`, logged and
// kept in `error`. False when it threw.
template <class Load>
bool guardedLoad(const std::string& file, std::string& error, Load&& load) {
    try {
        load();
        return true;
    } catch (const ContentError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // Whatever else a reader throws (a JSON value of an unexpected type) is one content error too.
        error = "content error: " + file + ": " + e.what();
    }
    log::error(error);
    return false;
}

Engine* g_current = nullptr;

std::vector<SystemFactory>& systemFactories() {
    // Built on the first call, so the list exists however early registerSystem() is called.
    static std::vector<SystemFactory> list;
    return list;
}
}  // namespace

void registerSystem(SystemFactory factory) {
    auto& list = systemFactories();
    list.push_back(std::move(factory));
    // Stable, so systems of equal order keep their order of registration: orders 10, 5, 10 become
    // 5, the first 10, the second 10.
    std::stable_sort(list.begin(), list.end(), [](const SystemFactory& a, const SystemFactory& b) { return a.order < b.order; });
}

// A started routine and what it is waiting for. The entry owns the coroutine handle from
// startRoutine() until the sweep in runRoutines(), or the engine's destructor, destroys it.
struct Engine::RoutineEntry {
    Routine::Handle h;
    Handle<Component> owner;
    // Only compared as an address to match stop requests; access to the owner goes through the
    // handle.
    Component* ownerRaw = nullptr;
    RoutineId id;
    WaitKind kind = WaitKind::None;
    // Read against the scaled clock or the real one, depending on kind.
    double wake = 0;
    std::function<bool()> condition;
    int64_t frame = 0;  // frame in which it last suspended
    // Stopping only sets this flag. Erasing at once could free a coroutine that is still
    // executing, or shift the list under a walk.
    bool dead = false;
};

// A delayed call waiting for its time. An interval of zero or less means it runs once.
struct Engine::InvokeEntry {
    Handle<Component> owner;
    const Component* ownerRaw = nullptr;
    std::string op;
    double due = 0;
    float interval = -1;
    bool dead = false;
};

namespace {
// The picture and sound workers each get a malloc arena of their own by default, and each keeps
// the pages of the large buffers it once held: about 10 MiB of a level's memory. Two arenas are
// plenty for a main thread and short-lived workers.
void limitMallocArenas() {
#if defined(__GLIBC__)
    // The static initialiser makes the mallopt call happen once per process, however many engines
    // are built.
    static const bool once = [] { return mallopt(M_ARENA_MAX, 2) == 1; }();
    (void)once;
#endif
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), resources_(config_.contentDir) {
    limitMallocArenas();
    previous_ = g_current;
    // Set before the systems are made, so their factories can already use Engine::current(). The
    // former engine is kept and put back by the destructor.
    g_current = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    for (const auto& f : systemFactories()) systems_.push_back(f.make(*this));

    std::string text;
    auto index = config_.contentDir / "scenes" / "index.json";
    if (Resources::readFile(index, text)) {
        try {
            auto j = nlohmann::json::parse(text);
            // The file may be a bare array of names or an object holding one under "scenes". A
            // name's position in the list is its build index.
            const auto& list = j.is_object() ? j.at("scenes") : j;
            for (auto& s : list) sceneList_.push_back(s.get<std::string>());
        } catch (const std::exception& e) {
            log::error("content error: scenes/index.json: " + std::string(e.what()));
            // Drops names read before the error, so a broken index never leaves half a list with
            // shifted meaning.
            sceneList_.clear();
        }
    }
}

Engine::~Engine() {
    // Hooks that run during the teardown (onDisable, onDestroy) reach this engine.
    g_current = this;
    // Systems shut down while the objects still exist, and are freed only after all teardown hooks
    // have run.
    for (auto& s : systems_) s->shutdown();
    unloadScene();
    // Surviving objects go last.
    while (!persistent_->roots_.empty()) {
        Node* n = persistent_->roots_.back().get();
        teardown(n);
    }
    // Coroutine frames still held are destroyed by hand, since dropping a handle does not free its
    // frame.
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    routines_.clear();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

// ---- scenes -----------------------------------------------------------------------------

int Engine::sceneIndex(const std::string& name) const {
    // The first match wins when a name is listed twice; -1 means the scene is not in the index.
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i] == name) return int(i);
    return -1;
}

// Only notes the name. frame() loads it after its hooks are done, and a second request in the same
// frame replaces the first.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(sceneList_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = sceneList_[size_t(buildIndex)];
}

bool Engine::refuseWhileRunningHooks(const char* what) {
    if (hookDepth_ == 0) return false;
    lastError_ = std::string(what) + " refused while the engine runs hooks: it would free the objects whose hooks are running; use loadScene (it loads at the end of the frame)";
    log::error(lastError_);
    return true;
}

bool Engine::refuseDestroyedParent(const Node* parent, const std::string& what) {
    // A null parent means the root of a scene, which is accepted.
    if (!parent || !parent->destroyed_) return false;
    log::error(what + " under '" + parent->path() + "' refused: '" + parent->name +
               "' is being destroyed; put it under another object or at the root");
    return true;
}

// Loads at once, so it must be called outside hooks. The name may belong to a scene file or to a
// map, but not to both; for "Level1" these are scenes/Level1.json and levels/Level1.tmj. On
// failure lastError_ holds the reason.
bool Engine::loadSceneNow(const std::string& name) {
    if (refuseWhileRunningHooks("loadSceneNow")) return false;
    std::string file = "scenes/" + name + ".json";
    std::string map = "levels/" + name + ".tmj";
    // A slash is refused, so scenes lie directly in their folder.
    bool validName = !name.empty() && Resources::safeRelativePath(name) && name.find('/') == std::string::npos;
    std::error_code ec;
    bool isMap = validName && std::filesystem::is_regular_file(config_.contentDir / map, ec);
    std::string text;
    bool isScene = validName && Resources::readFile(config_.contentDir / file, text);
    if (isMap && isScene) {
        lastError_ = "content error: " + file + ": the scene is also drawn as the map " + map + "; keep one of them";
        log::error(lastError_);
        return false;
    }
    if (isMap) return loadMap(name, map);
    if (!isScene) {
        lastError_ = "content error: " + file + ": no such scene";
        log::error(lastError_);
        return false;
    }
    return loadSceneText(text, name, file);
}

bool Engine::loadMap(const std::string& name, const std::string& file) {
    bool loaded = false;
    guardedLoad(file, lastError_, [&] {
        TiledMap map(*this, file);
        // The inner load catches its own content errors and returns false, so its result is
        // carried out separately: guardedLoad() returning true only means that nothing was thrown
        // here.
        loaded = loadSceneDocument(map.scene(), name, file, map.bounds());
    });
    return loaded;
}

bool Engine::loadSceneFromJson(const std::string& json, const std::string& name) {
    if (refuseWhileRunningHooks("loadSceneFromJson")) return false;
    return loadSceneText(json, name, name);
}

bool Engine::loadSceneText(const std::string& text, const std::string& name, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        lastError_ = "content error: " + file + ": bad JSON: " + e.what();
        log::error(lastError_);
        return false;
    }
    return loadSceneDocument(doc, name, file);
}

// Replaces the current scene in two stages: the whole document is built aside, and only when that
// succeeds is the old scene unloaded and the new one attached. A document that fails to read
// leaves the running scene as it was.
bool Engine::loadSceneDocument(const nlohmann::json& docIn, const std::string& name, const std::string& file, Rect bounds) {
    ContentReader r(*this, file);
    std::vector<std::unique_ptr<Node>> built;
    bool read = guardedLoad(file, lastError_, [&] {
        // Template expansion edits the document in place, so it works on a copy; the shared
        // pointer goes to the builder along with it.
        auto doc = std::make_shared<nlohmann::json>(docIn);
        if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
            r.fail("a scene is an object with an \"objects\" array");
        for (auto& obj : (*doc)["objects"]) {
            r.objectPath.clear();
            expandTemplates(obj, r, 0);
        }
        ContentBuilder b{*this, r, doc};
        for (const auto& obj : (*doc)["objects"]) built.push_back(b.build(obj, nullptr));
        for (auto& n : built) r.roots.push_back(n.get());
        // Deferred work waits until every root is built and registered, so it can reach objects
        // that stand later in the document.
        r.resolveDeferred();
    });
    if (!read) return false;
    unloadScene();
    lastError_.clear();
    scene_ = std::make_unique<Scene>(name, sceneIndex(name));
    scene_->bounds_ = bounds;
    // All roots are attached before any is activated, so the first object's hooks can already find
    // the others. Handles are kept because those hooks may destroy a root that is still waiting
    // for its turn.
    std::vector<Handle<Node>> roots;
    for (auto& n : built) {
        roots.emplace_back(n.get());
        attachRoot(std::move(n), scene_.get());
    }
    for (auto& h : roots)
        if (Node* n = h.get()) activate(n);
    return true;
}

// Takes ownership of a detached node, points its whole subtree at the scene and appends it to the
// roots. The caller must already have removed it from its former owner's list.
void Engine::attachRoot(std::unique_ptr<Node> node, Scene* scene) {
    auto setScene = [](auto&& rec, Node* n, Scene* s) -> void {
        n->scene_ = s;
        for (auto& ch : n->children_) rec(rec, ch.get(), s);
    };
    setScene(setScene, node.get(), scene);
    node->parent_ = nullptr;
    node->invalidatePose();
    scene->roots_.push_back(std::move(node));
}

void Engine::activate(Node* node) {
    HookScope hooks(*this);
    // A root has no parent to ask, so belonging to a scene counts as an active parent.
    bool parentActive = node->parent_ ? node->parent_->activeInHierarchy_ : node->scene_ != nullptr;
    node->updateActivity(parentActive);
}

void Engine::unloadScene() {
    if (!scene_) return;
    // Systems hear of the unloading while the objects are still there.
    for (auto& s : systems_) s->sceneUnloading();
    while (!scene_->roots_.empty()) teardown(scene_->roots_.back().get());
    scene_.reset();
}

// ---- objects ----------------------------------------------------------------------------

Node* Engine::adopt(std::unique_ptr<Node> built, Node* parent, const Vec3* position, const Quat* rotation) {
    // An object created before any scene was loaded gets an empty scene to live in.
    if (!scene_) scene_ = std::make_unique<Scene>("Untitled", -1);
    Node* raw = built.get();
    // Attached as a root first and then moved under the parent. Taking the parent's scene keeps a
    // child of a persistent object in the persistent scene.
    attachRoot(std::move(built), parent && parent->scene_ ? parent->scene_ : scene_.get());
    if (parent) raw->setParent(parent, false);
    // The pose is set before activation, so the object's first hooks already see it in place.
    if (position) raw->setPosition(*position);
    if (rotation) raw->setRotation(*rotation);
    Handle<Node> h(raw);
    activate(raw);
    return h.get();  // its own hooks may have destroyed it at once
}

Node* Engine::createNode(const std::string& name, Node* parent) {
    if (refuseDestroyedParent(parent, "createNode '" + name + "'")) return nullptr;
    return adopt(std::make_unique<Node>(name), parent, nullptr, nullptr);
}

// Builds a fresh object from the template at the given pose. Returns null when the template is
// missing, the parent is being destroyed, the content fails to read, or the new object's own hooks
// destroy it at once.
Node* Engine::spawn(const Template* tmpl, Vec3 position, Quat rotation, Node* parent) {
    if (!tmpl) {
        log::error("spawn: no template");
        return nullptr;
    }
    if (refuseDestroyedParent(parent, "spawn of " + tmpl->file())) return nullptr;
    ContentReader r(*this, tmpl->file());
    std::unique_ptr<Node> built;
    bool read = guardedLoad(tmpl->file(), lastError_, [&] {
        std::shared_ptr<const nlohmann::json> obj = tmpl->prepared(r);
        ContentBuilder b{*this, r, obj};
        built = b.build(*obj, nullptr);
        // Only the new object is registered, so resolving finds no roots from the running scene;
        // spawnCopy() registers those instead.
        r.roots.push_back(built.get());
        r.resolveDeferred();
    });
    if (!read) return nullptr;
    return adopt(std::move(built), parent, &position, &rotation);
}

// Rebuilds the object from the content it came from, not from its present state: fields changed
// since it was built start again from their content values.
Node* Engine::spawnCopy(Node* original, Vec3 position, Quat rotation, Node* parent) {
    if (!original || !original->source_) {
        log::error("spawnCopy: the object was not built from content");
        return nullptr;
    }
    if (refuseDestroyedParent(parent, "spawnCopy of '" + original->path() + "'")) return nullptr;
    ContentReader r(*this, "copy of " + original->path());
    std::unique_ptr<Node> built;
    ContentBuilder b{*this, r, original->source_};
    bool read = guardedLoad("copy of " + original->path(), lastError_, [&] {
        built = b.build(*original->source_, nullptr);
        for (Node* root : roots()) r.roots.push_back(root);
        // The copy is not attached yet, so roots() does not list it. This pair tells the reader
        // which object it was copied from.
        r.remapFrom = original;
        r.remapTo = built.get();
        r.resolveDeferred();
    });
    if (!read) return nullptr;
    return adopt(std::move(built), parent, &position, &rotation);
}

// Uses the template's own pose, read relative to the parent. With a parent at (10, 0, 0), neither
// turned nor scaled, a template position of (1, 2, 0) spawns at (11, 2, 0).
Node* Engine::spawn(const Template* tmpl, Node* parent) {
    // The other overload logs the missing template.
    if (!tmpl) return spawn(tmpl, Vec3{}, Quat{}, parent);
    ContentReader r(*this, tmpl->file());
    Vec3 p;
    Quat q;
    std::string error;  // a pose that cannot be read is logged, not kept as the last load's error
    bool read = guardedLoad(tmpl->file(), error, [&] {
        if (tmpl->root().contains("position")) FieldIO<Vec3>::read(tmpl->root()["position"], p, r);
        if (tmpl->root().contains("rotation")) FieldIO<Quat>::read(tmpl->root()["rotation"], q, r);
    });
    if (!read) return nullptr;
    if (parent) {
        p = parent->transformPoint(p);
        q = parent->rotation() * q;
    }
    return spawn(tmpl, p, q, parent);
}

Node* Engine::spawn(const std::string& path, Vec3 position, Quat rotation, Node* parent) {
    std::string err;
    Template* t = resources_.load<Template>(path, &err);
    if (!t) {
        log::error("content error: " + err);
        return nullptr;
    }
    return spawn(t, position, rotation, parent);
}

// With a delay, the object lives on untouched until scaled time reaches the due moment. Without
// one, it is marked at once and freed when processDestroys() runs.
void Engine::destroy(Node* node, float delay) {
    if (!node) return;
    if (delay > 0) {
        destroys_.push_back({Handle<Node>(node), time_.time() + delay});
        return;
    }
    // Marking covers the subtree, so destroying a child of an object already marked adds no second
    // entry.
    if (node->destroyed_) return;
    auto mark = [](auto&& rec, Node* n) -> void {
        n->destroyed_ = true;
        for (auto& c : n->components_) c->destroyed_ = true;
        for (auto& ch : n->children_) rec(rec, ch.get());
    };
    // Hooks stop at once; the teardown (onDisable, onDestroy) happens at the end of the frame.
    auto stopLive = [this](auto&& rec, Node* n) -> void {
        for (auto& c : n->components_)
            if (c->liveIndex_[0] >= 0) removeLive(c.get());
        for (auto& ch : n->children_) rec(rec, ch.get());
    };
    mark(mark, node);
    stopLive(stopLive, node);
    // A due time of -1 marks an entry whose object is ready for teardown, whatever the clock says.
    destroys_.push_back({Handle<Node>(node), -1});
}

void Engine::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // Hooks stop at once; onDisable and onDestroy run at the end of the frame, as for objects.
    c->destroyed_ = true;
    if (c->liveIndex_[0] >= 0) removeLive(c);
    componentDestroys_.emplace_back(c);
}

// Runs the hooks and frees the subtree within this call, so the caller's pointers into it are dead
// afterwards.
void Engine::destroyImmediate(Node* node) {
    if (node) teardown(node);
}

// Takes one component off its object. onDisable runs if it was live and onDestroy if it was ever
// created; after each the handle is checked, as the hook may already have freed the component.
void Engine::teardownComponent(Component* c) {
    Handle<Component> h(c);
    if (c->liveIndex_[0] >= 0) removeLive(c);
    if (c->live_) {
        c->live_ = false;
        c->onDisable();
        if (!h) return;
    }
    stopRoutines(c);
    if (c->created_) {
        c->onDestroy();
        if (!h) return;
    }
    auto& v = c->node_->components_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component, so c must not be used past this line.
    if (it != v.end()) v.erase(it);
}

// Takes a subtree down in full, in two passes over a list of handles: onDisable runs for all live
// components before onDestroy runs for any, so an onDestroy never meets a neighbour from the list
// that still counts as live.
void Engine::teardown(Node* node) {
    // Asked again by a hook of its own teardown: it is already going.
    if (node->tearingDown_) return;
    HookScope hooks(*this);
    // onDisable for the live components of the subtree, then onDestroy for all, then free.
    // The hooks may destroy anything (an ancestor too): walk handles.
    Handle<Node> self(node);
    std::vector<Handle<Component>> comps;
    auto collect = [&](auto&& rec, Node* n) -> void {
        n->destroyed_ = true;
        n->tearingDown_ = true;
        for (auto& c : n->components_) comps.emplace_back(c.get());
        for (auto& ch : n->children_) rec(rec, ch.get());
    };
    collect(collect, node);
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c) continue;
        if (c->liveIndex_[0] >= 0) removeLive(c);
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
    }
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c) continue;
        // Set before onDestroy, so a routine started from that hook is refused.
        c->destroyed_ = true;
        stopRoutines(c);
        if (c->created_) c->onDestroy();
    }
    // A hook may have torn down an ancestor and freed this node with it; then nothing is left to
    // detach.
    if (!self) return;
    node->activeInHierarchy_ = false;
    std::unique_ptr<Node> owned;
    if (node->parent_) {
        auto& v = node->parent_->children_;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == node; });
        if (it != v.end()) {
            // Moved out before the erase, so the list no longer holds the node while its
            // destructors run.
            owned = std::move(*it);
            v.erase(it);
        }
    } else if (node->scene_) {
        auto& v = node->scene_->roots_;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == node; });
        if (it != v.end()) {
            owned = std::move(*it);
            v.erase(it);
        }
    }
    // owned goes out of scope here: the subtree and its components are freed.
}

// Moves the whole tree the node belongs to, not just the node. A tree that is already persistent,
// or in no scene, is left alone, and no activation is run.
void Engine::keepAcrossScenes(Node* node) {
    if (!node) return;
    Node* root = node->root();
    if (root->scene_ == persistent_.get()) return;
    Scene* from = root->scene_;
    if (!from) return;
    auto& v = from->roots_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == root; });
    if (it == v.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    v.erase(it);
    root->persistent_ = true;
    attachRoot(std::move(owned), persistent_.get());
}

// Lists the scene's roots before the persistent ones and skips those being destroyed. The searches
// below inherit this order, and they walk a copy of the list.
std::vector<Node*> Engine::roots() const {
    std::vector<Node*> out;
    if (scene_)
        for (auto& r : scene_->roots_)
            if (!r->destroyed_) out.push_back(r.get());
    for (auto& r : persistent_->roots_)
        if (!r->destroyed_) out.push_back(r.get());
    return out;
}

// Depth first, a parent before its children. An inactive object hides its whole subtree from the
// search, and null means no match.
Node* Engine::findWithTag(const std::string& tag) const {
    Node* found = nullptr;
    auto walk = [&](auto&& rec, Node* n) -> bool {
        if (!n->activeInHierarchy_ || n->destroyed_) return false;
        if (n->tag == tag) {
            found = n;
            return true;
        }
        for (auto& ch : n->children_)
            if (rec(rec, ch.get())) return true;
        return false;
    };
    for (Node* r : roots())
        if (walk(walk, r)) break;
    return found;
}

std::vector<Node*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<Node*> out;
    auto walk = [&](auto&& rec, Node* n) -> void {
        if (!n->activeInHierarchy_ || n->destroyed_) return;
        if (n->tag == tag) out.push_back(n);
        for (auto& ch : n->children_) rec(rec, ch.get());
    };
    for (Node* r : roots()) walk(walk, r);
    return out;
}

Node* Engine::find(const std::string& path, bool includeInactive) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Node* r : roots()) {
        if (r->name != head) continue;
        // "Root/Child/Leaf" splits into the root name "Root" and the rest "Child/Leaf". Roots
        // sharing a name are tried in turn until one has the rest of the path.
        Node* n = slash == std::string::npos ? r : r->find(path.substr(slash + 1));
        if (n && (includeInactive || n->activeInHierarchy())) return n;
    }
    return nullptr;
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    // List 0 holds every live component; forLive() passes over those not started yet.
    forLive(0, [&](Component* c) { c->onApplicationPause(paused); });
}

// ---- live components and starts ---------------------------------------------------------

void Engine::addLive(Component* c) {
    if (c->liveIndex_[0] >= 0) return;
    // Without a type, 7 sets all three hook bits and so enters the component in every list.
    uint8_t hooks = c->type_ ? c->type_->hooks() : 7;
    for (int l = 0; l < 4; ++l) {
        // List l answers to bit l - 1. Hooks of 5 (binary 101) give lists 0, 1 and 3: all, physics
        // step and late frame, without the frame list.
        if (l > 0 && !(hooks & (1 << (l - 1)))) continue;
        c->liveIndex_[l] = int(live_[l].items.size());
        live_[l].items.push_back(c);
    }
}

void Engine::removeLive(Component* c) {
    for (int l = 0; l < 4; ++l) {
        if (c->liveIndex_[l] < 0) continue;
        // Nulled rather than erased, so a walk in progress keeps its indices; compactLive() closes
        // the gap later.
        live_[l].items[size_t(c->liveIndex_[l])] = nullptr;
        c->liveIndex_[l] = -1;
        live_[l].holes = true;
    }
}

void Engine::queueStart(Component* c) {
    // A component switched off and on again before its start must not be queued twice.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

// Closes the gaps left by removals and keeps the order: [A, null, C] becomes [A, C], and C's index
// changes from 2 to 1. It moves entries, so it must not run inside a forLive() walk.
void Engine::compactLive() {
    for (int l = 0; l < 4; ++l) {
        LiveList& list = live_[l];
        if (!list.holes) continue;
        size_t w = 0;
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (Component* c = list.items[i]) {
                c->liveIndex_[l] = int(w);
                list.items[w++] = c;
            }
        }
        list.items.resize(w);
        list.holes = false;
    }
}

template <class F> void Engine::forLive(int list, F&& fn) {
    // Components made live during the walk wait for the next walk.
    const std::vector<Component*>& items = live_[list].items;
    // The count is fixed up front, but items is read by index each time, as a hook may grow the
    // vector and move its storage.
    size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (c && c->started_ && !c->destroyed_) fn(c);
    }
}

void Engine::runStarts() {
    // Starts queued by other starts run in the same phase.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component disabled before its turn is dropped unstarted; wake() queues it again when
        // it is next enabled.
        if (c->started_ || !c->live_ || c->destroyed_) continue;
        // Set before the hook, so switching the component off and on inside onStart does not queue
        // another start.
        c->started_ = true;
        c->onStart();
    }
    startQueue_.clear();
}

// ---- routines and delayed calls ---------------------------------------------------------

RoutineId Engine::startRoutine(Component* owner, Routine routine) {
    // The handle leaves the Routine object here, and the entry becomes its owner.
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto e = std::make_unique<RoutineEntry>();
    e->h = h;
    e->owner = owner;
    e->ownerRaw = owner;
    e->id = RoutineId{nextRoutineId_++};
    RoutineId id = e->id;
    RoutineEntry* raw = e.get();
    // Listed before the first resume, so the routine can already be stopped from inside. raw
    // survives growth of the list, because the entries are held by pointer.
    routines_.push_back(std::move(e));
    // Runs at once up to its first wait.
    h.resume();
    if (raw->dead) return id;  // stopped from inside itself
    if (h.done()) {
        // The finished coroutine is not destroyed here; the next runRoutines() sweep does that.
        raw->dead = true;
        return id;
    }
    WaitRequest& w = h.promise().wait;
    raw->kind = w.kind;
    raw->frame = time_.frameCount();
    raw->condition = std::move(w.condition);
    // At scaled time 5 a Scaled wait of 2 seconds wakes at 7. Kinds that do not wait on a clock
    // ignore the value.
    raw->wake = w.kind == WaitKind::Real ? time_.realtime() + w.seconds : time_.time() + w.seconds;
    return id;
}

void Engine::stopRoutine(Component* owner, RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id && r->ownerRaw == owner) r->dead = true;
}

void Engine::stopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->ownerRaw == owner) r->dead = true;
}

bool Engine::routineRunning(RoutineId id) const {
    for (auto& r : routines_)
        if (r->id == id) return !r->dead;
    return false;
}

// Called twice a frame: once for ordinary waits and once, after drawing, for end-of-frame waits.
// Routines started during a pass are beyond n and wait for a later one.
void Engine::runRoutines(bool endOfFrame) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->dead) continue;
        Component* owner = r->owner.get();
        // Deactivating the object ends its routines for good at the next pass; they are not
        // paused.
        if (!owner || owner->destroyed_ || !owner->node_->activeInHierarchy()) {
            r->dead = true;
            continue;
        }
        bool due = false;
        if (endOfFrame) {
            due = r->kind == WaitKind::EndOfFrame;
        } else {
            switch (r->kind) {
                // The frame test makes even a wait of zero seconds last until the next frame. The
                // 1e-9 absorbs rounding in the summed clock.
                case WaitKind::Scaled: due = r->frame < time_.frameCount() && time_.time() >= r->wake - 1e-9; break;
                case WaitKind::Real: due = r->frame < time_.frameCount() && time_.realtime() >= r->wake - 1e-9; break;
                case WaitKind::NextFrame: due = r->frame < time_.frameCount(); break;
                // There is no frame test here, so a condition that already holds lets the routine
                // go on in the same frame. A missing condition counts as met.
                case WaitKind::Until: due = !r->condition || r->condition(); break;
                case WaitKind::None: due = true; break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (!due) continue;
        r->h.resume();
        r = routines_[i].get();  // the vector may have grown
        if (r->dead) continue;
        if (r->h.done()) {
            r->dead = true;
            continue;
        }
        // The routine has suspended again, so its new wait replaces the old one.
        WaitRequest& w = r->h.promise().wait;
        r->kind = w.kind;
        r->frame = time_.frameCount();
        r->condition = std::move(w.condition);
        r->wake = w.kind == WaitKind::Real ? time_.realtime() + w.seconds : time_.time() + w.seconds;
    }
    // Drop finished routines (their frames are freed here, never inside a resume).
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->dead) return false;
        if (r->h) r->h.destroy();
        return true;
    });
    routines_.erase(it, routines_.end());
}

void Engine::addInvoke(Component* owner, std::string_view op, float delay, float interval) {
    // The name is checked now, so a misspelt operation is reported where it is requested, not when
    // it falls due.
    if (!owner->type().op(op)) {
        log::error("invoke: '" + owner->type().name() + "' has no operation '" + std::string(op) + "'");
        return;
    }
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->ownerRaw = owner;
    e->op = std::string(op);
    // A negative delay counts as zero.
    e->due = time_.time() + std::max(0.0f, delay);
    e->interval = interval;
    invokes_.push_back(std::move(e));
}

void Engine::cancelInvoke(Component* owner, std::string_view op, bool all) {
    for (auto& e : invokes_)
        if (e->ownerRaw == owner && (all || e->op == op)) e->dead = true;
}

bool Engine::invoking(const Component* owner, std::string_view op, bool any) const {
    for (auto& e : invokes_)
        if (!e->dead && e->ownerRaw == owner && (any || e->op == op)) return true;
    return false;
}

// Calls the operations that are due, each entry at most once a frame. After a long frame a
// repeating call catches up over the next ones: due at 1.0 with interval 0.5, a frame at 2.1 calls
// it once and leaves it due at 1.5.
void Engine::runInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->dead) continue;
        Component* owner = e->owner.get();
        if (!owner || owner->destroyed_) {
            e->dead = true;
            continue;
        }
        if (time_.time() < e->due - 1e-9) continue;
        // Settled before the call, so the operation may cancel its own repetition, and a single
        // call no longer counts as pending while it runs.
        if (e->interval > 0) e->due += e->interval;
        else e->dead = true;
        std::string op = e->op;  // the entry list may grow during the call
        owner->call(op);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e->dead; }), invokes_.end());
}

// ---- the frame --------------------------------------------------------------------------

void Engine::runPhysicsSteps() {
    // Never more than 8 steps in one frame, so a long hitch does not snowball.
    int steps = 0;
    // Steps until the fixed clock has caught up with the scaled one; the remainder carries over.
    // If the step were 0.02, a fixed time of 1.00 and a time of 1.05 would give two steps and
    // leave 0.01 for later.
    while (time_.fixedTime_ + Time::kFixedStep <= time_.time_ + 1e-9 && steps < 8) {
        time_.fixedTime_ += Time::kFixedStep;
        time_.inPhysicsStep_ = true;
        forLive(1, [](Component* c) { c->onPhysicsStep(); });
        for (auto& s : systems_) s->physicsStep(Time::kFixedStep);
        time_.inPhysicsStep_ = false;
        ++steps;
    }
    // After a full eight steps the remaining backlog is dropped to at most one step. max() keeps
    // the fixed clock from going backwards.
    if (steps == 8) time_.fixedTime_ = std::max(time_.fixedTime_, time_.time_ - Time::kFixedStep);
}

void Engine::processDestroys() {
    double now = time_.time();
    // Entries added by teardown hooks are reached in the same pass.
    for (size_t i = 0; i < destroys_.size(); ++i) {
        // Node and due time are copied out first, since the calls below may append to the list and
        // move it.
        Node* n = destroys_[i].node.get();
        double due = destroys_[i].due;
        if (!n || (due >= 0 && now < due)) continue;
        // An empty handle marks the entry as handled, for the erase at the end.
        destroys_[i].node.reset();
        if (due >= 0) destroy(n, 0);  // marks it and queues its teardown, reached below
        else teardown(n);
    }
    // Runs after the objects, so components freed along with them are found as empty handles and
    // skipped.
    for (size_t i = 0; i < componentDestroys_.size(); ++i)
        if (Component* c = componentDestroys_[i].get()) teardownComponent(c);
    componentDestroys_.clear();
    // Keep pending timed destroys, and objects destroyed by the components' hooks just now.
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(), [](const PendingDestroy& d) { return !d.node; }),
                    destroys_.end());
}

// Advances the clocks, runs the numbered phases, then frees what was destroyed and loads a
// requested scene. The order is part of the contract with components: starts follow the physics
// steps, so a component started in this frame gets its first physics step in a later one.
void Engine::frame(float realSeconds) {
    Engine* saved = g_current;
    g_current = this;
    // Optional so that it can end before the function does: loadSceneNow() refuses to run while
    // hooks are counted as running.
    std::optional<HookScope> hooks(std::in_place, *this);
    time_.frameCount_++;
    time_.unscaledDelta_ = realSeconds;
    // A frame counts for at most a third of a second of game time. A hitch of 0.5 s at time scale
    // 0.5 adds about 0.167 s to the scaled clock, while the real clock gets the full 0.5.
    time_.deltaTime_ = std::min(realSeconds, 1.0f / 3.0f) * time_.timeScale_;
    time_.realtime_ += realSeconds;
    time_.time_ += time_.deltaTime_;

    for (auto& s : systems_) s->beginFrame();       // 1
    runPhysicsSteps();                               // 2
    runStarts();                                     // 3
    forLive(2, [](Component* c) { c->onFrame(); });  // 4
    runRoutines(false);                              // 5
    runInvokes();
    for (auto& s : systems_) s->animate(time_.deltaTime_, time_.unscaledDelta_);  // 6
    forLive(3, [](Component* c) { c->onLateFrame(); });  // 7
    for (auto& s : systems_) s->afterLateFrame();
    for (auto& s : systems_) s->draw();              // 8
    runRoutines(true);                               // 9
    processDestroys();
    compactLive();
    for (auto& s : systems_) s->endFrame();
    hooks.reset();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Cleared before loading, so a scene requested by the new objects' hooks is kept for the
        // end of the next frame.
        pendingScene_.clear();
        loadSceneNow(name);
    }
    g_current = saved;
}

// Plays frames back to back at the configured frame time, without reading the wall clock or
// waiting.
void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) {
        double cpu = RunStats::threadCpuSeconds();
        frame(config_.frameTime);
        stats_.addFrame(RunStats::threadCpuSeconds() - cpu);
    }
}

// Runs in real time until quit_ is set or maxFrames is reached; a negative maxFrames sets no
// limit.
void Engine::run(int maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (int n = 0; !quit_ && (maxFrames < 0 || n < maxFrames); ++n) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A replay is recorded at the fixed frame time: played in a window it keeps that
        // time too, so that it meets the same frames (the display only paces it).
        if (!config_.replayPath.empty()) dt = config_.frameTime;
        double cpu = RunStats::threadCpuSeconds();
        // Compared after the frame to tell whether it showed a new picture.
        int pictures = stats_.pictures();
        frame(dt);
        stats_.addFrame(RunStats::threadCpuSeconds() - cpu);
        // Cap at 60 frames a second when nothing else paces the loop: no vsync, or no picture
        // shown because nothing on screen changed. Input ends the wait at once.
        if (!displayPaced_ || stats_.pictures() == pictures) {
            auto spent = clock::now() - now;
            // 16667 microseconds is one sixtieth of a second; a frame that took 4 ms leaves about
            // 12.7 ms to wait.
            auto target = std::chrono::microseconds(16667);
            if (spent < target) {
                double left = std::chrono::duration<double>(target - spent).count();
                if (auto* pump = service<EventPump>()) pump->waitForEvent(left);
                else std::this_thread::sleep_for(target - spent);
            }
        }
    }
}

}  // namespace eng
