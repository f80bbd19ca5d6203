/*
 * Keeps the object tree consistent: who owns each node, which nodes are active, and where they are
 * in the world. Setters change a node's own values and then push the effect down the subtree:
 * updateActivity wakes components or puts them to sleep, and invalidatePose marks poses out of
 * date. The pose itself is composed in worldPose when something next reads it, parent first, and
 * is then kept. Since hooks run by wake and sleep may change the tree, the code that calls them
 * holds handles and checks again afterwards, and setParent leaves that step until last.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace eng {
namespace {
// One counter for all nodes, so stamps from different nodes can be compared and the larger is the
// later change.
uint64_t g_stamp = 1;
uint64_t g_layerStamp = 1;

}  // namespace

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
    // Children first, then components: a component's destructor may still look at its node.
    children_.clear();
    components_.clear();
}

void Node::setLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    layer_ = std::clamp(layer, 0, 31);
    ++g_layerStamp;
}

uint64_t Node::layerStamp() { return g_layerStamp; }

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

int Node::siblingIndex() const {
    if (parent_) {
        for (int i = 0; i < int(parent_->children_.size()); ++i)
            if (parent_->children_[size_t(i)].get() == this) return i;
    } else if (scene_) {
        for (int i = 0; i < int(scene_->roots_.size()); ++i)
            if (scene_->roots_[size_t(i)].get() == this) return i;
    }
    return 0;
}

void Node::setSiblingIndex(int index) {
    std::vector<std::unique_ptr<Node>>* v = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!v || v->empty()) return;
    auto it = std::find_if(v->begin(), v->end(), [&](auto& p) { return p.get() == this; });
    if (it == v->end()) return;
    auto from = it - v->begin();
    auto to = std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(v->size()) - 1);
    // Shifts only the nodes between the two places. With A B C D, moving B from 1 to 3 rotates the
    // range B C D into C D B, giving A C D B.
    if (from < to) std::rotate(v->begin() + from, v->begin() + from + 1, v->begin() + to + 1);
    else if (from > to) std::rotate(v->begin() + to, v->begin() + from, v->begin() + from + 1);
}

void Node::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A scene root counts as having an active parent; a node outside any scene stays inactive,
    // though activeSelf_ is still recorded.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
    updateActivity(parentActive);
}

void Node::updateActivity(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    // The children's state follows from this flag and their own, so if it is unchanged the subtree
    // needs no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may change the tree (destroy, add, move, switch off): walk handles and re-check
    // after every hook.
    std::vector<Handle<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    Handle<Node> self(this);
    for (auto& h : comps) {
        // If a hook switched this node back, the nested call has already dealt with components and
        // children for the newer state, so this older walk must stop.
        if (!self || activeInHierarchy_ != now) return;
        Component* c = h.get();
        if (!c || c->destroyed_ || c->node_ != this) continue;
        if (now) c->wake();
        else c->sleep(true);
    }
    if (!self || activeInHierarchy_ != now) return;
    std::vector<Handle<Node>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        if (!self || activeInHierarchy_ != now) return;
        Node* ch = k.get();
        if (!ch || ch->parent_ != this) continue;
        ch->updateActivity(activeInHierarchy_);
    }
}

Component* Node::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    if (destroyed_) {
        log::error("cannot add '" + type.name() + "' to '" + path() + "': '" + name +
                   "' is being destroyed; add it to another object");
        return nullptr;
    }
    Component* raw = c.get();
    raw->node_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        Handle<Component> h(raw);
        raw->wake();
        if (!h) return nullptr;  // its own hooks destroyed it at once
    }
    return raw;
}

Component* Node::addComponent(std::string_view typeName) {
    const TypeInfo* t = TypeInfo::find(typeName);
    if (!t || !t->creatable()) return nullptr;
    return attach(t->create(), *t);
}

Component* Node::getByTypeName(std::string_view typeName) const {
    // Compares the exact registered name, so unlike get<T>() it does not find a component by its
    // base class.
    for (auto& c : components_)
        if (!c->destroyed_ && c->type_->name() == typeName) return c.get();
    return nullptr;
}

void Node::sendMessage(std::string_view operation) {
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.get(); c && c->live_) c->call(operation);
}

void Node::setParent(Node* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (destroyed_ || (newParent && newParent->destroyed_)) {
        const Node* going = destroyed_ ? this : newParent;
        log::error("setParent of '" + path() + "' refused: '" + going->name +
                   "' is being destroyed; move live objects under live ones");
        return;
    }
    if (newParent && (newParent == this || newParent->isChildOf(this))) {
        assert(!"setParent would make a cycle");
        return;
    }
    Vec3 wp, ws;
    Quat wr;
    if (keepWorldPose) worldPose(wp, wr, ws);

    std::unique_ptr<Node> self;
    if (parent_) {
        auto& v = parent_->children_;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
        assert(it != v.end());
        // Ownership is moved out before the erase; erasing the entry while it still held the
        // pointer would destroy this node.
        self = std::move(*it);
        v.erase(it);
    } else if (scene_) {
        auto& v = scene_->roots_;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
        if (it != v.end()) {
            self = std::move(*it);
            v.erase(it);
        }
    }
    if (!self) return;  // a node outside any tree cannot move

    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(self));
    else if (targetScene) targetScene->roots_.push_back(std::move(self));
    auto setScene = [](auto&& rec, Node* n, Scene* s) -> void {
        n->scene_ = s;
        for (auto& ch : n->children_) rec(rec, ch.get(), s);
    };
    if (targetScene != scene_) setScene(setScene, this, targetScene);

    // Must come after parent_ is changed, as setPosition and setRotation convert through it. World
    // scale is divided by the parent's: 6 under a parent of 2 becomes local 3; an axis where the
    // parent's is 0 keeps the world value.
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even after the setters above: localScale_ was written directly, and without
    // keepWorldPose nothing has marked the pose yet.
    markTransformChanged();
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
    updateActivity(parentActive);
}

Node* Node::find(std::string_view path) const {
    if (path.empty() || path == ".") return const_cast<Node*>(this);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& ch : children_) {
        if (ch->destroyed_ || ch->name != head) continue;
        if (slash == std::string_view::npos) return ch.get();
        // On failure the loop goes on, so for "A/B" a second child named A is tried when the first
        // has no B.
        if (Node* n = ch->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

std::string Node::path() const {
    std::string p = name;
    for (Node* n = parent_; n; n = n->parent_) p = n->name + "/" + p;
    return p;
}

bool Node::isChildOf(const Node* ancestor) const {
    for (Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::markTransformChanged() {
    stamp_ = ++g_stamp;
    invalidatePose();
}

void Node::invalidatePose() {
    if (poseDirty_) return;
    // Set before the watcher is told, so that a watcher reading the pose gets a newly composed
    // one.
    poseDirty_ = true;
    if (moveWatcher_) moveWatcher_->nodeMoved(*this);
    for (auto& ch : children_) ch->invalidatePose();
}

void Node::setLocalPosition(Vec3 p) {
    localPos_ = p;
    markTransformChanged();
}
void Node::setLocalRotation(Quat q) {
    localRot_ = q;
    markTransformChanged();
}
void Node::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformChanged();
}

void Node::placeForWatcher(const Vec3* p, const Quat* q) {
    if (p) localPos_ = localFromWorld(*p);
    if (q) localRot_ = localFromWorld(*q);
    stamp_ = ++g_stamp;
    // As invalidatePose, but without telling this node's own watcher.
    if (!poseDirty_) {
        poseDirty_ = true;
        for (auto& ch : children_) ch->invalidatePose();
    }
    if (parent_) {
        // Called for its side effect: composing the pose, which clears poseDirty_ here and in the
        // nodes above.
        composedStamp();
        return;
    }
    worldPos_ = localPos_;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
    worldStamp_ = stamp_;
    poseDirty_ = false;
}

uint64_t Node::composedStamp() const {
    Vec3 p, s;
    Quat r;
    worldPose(p, r, s);  // keeps the stamp with the pose
    return worldStamp_;
}

void Node::worldPose(Vec3& pos, Quat& rot, Vec3& scale) const {
    if (poseDirty_) {
        if (!parent_) {
            worldPos_ = localPos_;
            worldRot_ = localRot_;
            worldScale_ = localScale_;
            worldStamp_ = stamp_;
        } else {
            Vec3 pp, ps;
            Quat pr;
            // Composing the parent first also brings everything above it up to date, which keeps
            // the rule that a node with a current pose has no out-of-date node above it.
            parent_->worldPose(pp, pr, ps);
            // Scale, then rotate, then move: a local (1, 0, 0) under a parent at (10, 0, 0),
            // turned 90 degrees about z and scaled by 2, becomes (2, 0, 0), then (0, 2, 0), then
            // (10, 2, 0).
            worldPos_ = pp + pr.rotate(Vec3::scale(ps, localPos_));
            worldRot_ = pr * localRot_;
            worldScale_ = Vec3::scale(ps, localScale_);
            worldStamp_ = std::max(stamp_, parent_->worldStamp_);
        }
        poseDirty_ = false;
    }
    pos = worldPos_;
    rot = worldRot_;
    scale = worldScale_;
}

Vec3 Node::position() const {
    Vec3 p, s;
    Quat r;
    worldPose(p, r, s);
    return p;
}

Quat Node::rotation() const {
    Vec3 p, s;
    Quat r;
    worldPose(p, r, s);
    return r;
}

Vec3 Node::lossyScale() const {
    Vec3 p, s;
    Quat r;
    worldPose(p, r, s);
    return s;
}

Vec3 Node::transformPoint(Vec3 local) const {
    Vec3 p, s;
    Quat r;
    worldPose(p, r, s);
    return p + r.rotate(Vec3::scale(s, local));
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
    Vec3 p, s;
    Quat r;
    worldPose(p, r, s);
    // The steps of transformPoint backwards. An axis with scale 0 has lost its coordinate, so div
    // gives 0 there.
    Vec3 d = r.conjugate().rotate(world - p);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Vec3 Node::localFromWorld(Vec3 p) const { return parent_ ? parent_->inverseTransformPoint(p) : p; }
// The conjugate goes on the left, because world = parent * local.
Quat Node::localFromWorld(Quat q) const { return parent_ ? parent_->rotation().conjugate() * q : q; }

void Node::setPosition(Vec3 p) { setLocalPosition(localFromWorld(p)); }
void Node::setRotation(Quat q) { setLocalRotation(localFromWorld(q)); }

}  // namespace eng
