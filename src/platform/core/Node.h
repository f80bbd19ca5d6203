// A scene object: name, tag, layer, active flag, place in the tree, transform, components.
// The scene owns its root nodes, a node owns its children and its components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {

class Scene;
class TypeInfo;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    // Layers are 0..31; out-of-range values assert and are clamped.
    void setLayer(int layer);
    // Bumped whenever any node's layer is set: what keeps a copy of layers looks again only then.
    static uint64_t layerStamp();
    bool compareTag(std::string_view t) const { return tag == t; }

    // Activity. Deactivating a node disables every component in its subtree and ends their
    // routines; reactivating enables them again (without a second onStart).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Destruction requested (it takes effect at the end of the frame).
    bool destroyed() const { return destroyed_; }

    // Tree.
    Node* parent() const { return parent_; }
    Node* root();
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Node* child(int index) const { return children_[size_t(index)].get(); }
    // Index among its siblings.
    int siblingIndex() const;
    // Moves the object to `index` among its siblings (clamped to the range), keeping the others'
    // order. The tree's walks tolerate it as they tolerate setParent.
    void setSiblingIndex(int index);
    // Moves the node under a new parent (nullptr: a root of its scene). By default the world
    // pose is kept; the local values are recomputed.
    void setParent(Node* parent, bool keepWorldPose = true);
    // A direct child by name, or a descendant by a path "A/B/C"; nullptr when absent.
    Node* find(std::string_view path) const;
    // The path from its scene root, "Root/Child/Grandchild".
    std::string path() const;
    bool isChildOf(const Node* ancestor) const;
    Scene* scene() const { return scene_; }

    // Transform. Rotation is a quaternion; the 2D angle is the rotation about z.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // World scale as the product of the scales up the tree (ignores skew).
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation().rotate(local); }
    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }

    // Told when a watched node's world pose may have moved (it or a node above it changed its
    // transform), once until that pose is next read: a system that mirrors where some nodes
    // are (the physics world) then looks at those alone.
    class MoveWatcher {
    public:
        virtual void nodeMoved(Node& node) = 0;

    protected:
        ~MoveWatcher() = default;
    };
    MoveWatcher* moveWatcher() const { return moveWatcher_; }
    void setMoveWatcher(MoveWatcher* watcher) { moveWatcher_ = watcher; }
    // For the watcher itself, putting the node where what it mirrors went (the physics world
    // writing back a body): the world position and rotation, each when given, set as
    // setPosition and setRotation would, without telling the watcher of a move it made. Nodes
    // below are told as usual, and the pose is read at once, so the next move is told.
    void placeForWatcher(const Vec3* position, const Quat* rotation);

    // Bumped whenever this node's own local transform changes.
    uint64_t transformStamp() const { return stamp_; }
    // The newest stamp on the way up to the root: tells whether the world pose may have moved.
    uint64_t hierarchyStamp() const { return poseDirty_ ? composedStamp() : worldStamp_; }

    // Components.
    template <class T, class... Args> T* add(Args&&... args);
    // Adds a component by registered type name; nullptr for an unknown name.
    Component* addComponent(std::string_view typeName);
    template <class T> T* get() const;
    template <class T> std::vector<T*> getAll() const;
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    template <class T> T* getInParent() const;
    Component* getByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls a named operation on every live component of this node that has it.
    void sendMessage(std::string_view operation);

private:
    // A world position or rotation in the parent's space (the world's at the root).
    Vec3 localFromWorld(Vec3 world) const;
    Quat localFromWorld(Quat world) const;
    friend class Engine;
    uint64_t composedStamp() const;  // hierarchyStamp after composing the world pose
    friend class Scene;
    friend class Component;
    friend struct ContentBuilder;

    Component* attach(std::unique_ptr<Component> c, const TypeInfo& type);
    void updateActivity(bool parentActive);
    void markTransformChanged();
    // Marks the kept world pose of this node and everything under it out of date. A node whose
    // pose is out of date has only out-of-date nodes under it, so marking stops there.
    void invalidatePose();
    void worldPose(Vec3& pos, Quat& rot, Vec3& scale) const;

    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when placed in a scene
    bool destroyed_ = false;
    bool persistent_ = false;
    bool tearingDown_ = false;  // its teardown hooks are running
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPos_;
    Quat localRot_;
    Vec3 localScale_{1, 1, 1};
    uint64_t stamp_ = 1;
    MoveWatcher* moveWatcher_ = nullptr;
    // The world pose, kept between changes: most nodes are read far more often than they move.
    // The flag and the stamp side by side: the renderer reads both of every sprite each frame.
    mutable bool poseDirty_ = true;
    mutable uint64_t worldStamp_ = 0;  // the newest stamp of this node and those above it
    mutable Vec3 worldPos_;
    mutable Quat worldRot_;
    mutable Vec3 worldScale_{1, 1, 1};
    // The content description this node was built from (for copies); may be empty.
    std::shared_ptr<const nlohmann::json> source_;
};

// ---- template members -------------------------------------------------------------------

namespace detail {
// Whether a component's class converts to the class of the given slot: 1 yes, 0 no, -1 not
// known yet. The answer is kept with the component's type, so that finding a component by
// class does not ask the run-time type system again for every component of every object
// (interface layout does it for each object, each frame).
int knownCast(const Component& c, size_t classSlot);
void rememberCast(const Component& c, size_t classSlot, bool converts);
size_t nextClassSlot();
template <class T> size_t classSlot() {
    static const size_t slot = nextClassSlot();  // one small number per class asked for
    return slot;
}
template <class T> T* componentAs(Component* c) {
    const size_t slot = classSlot<T>();
    int known = knownCast(*c, slot);
    if (known == 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        if (known == 1) return static_cast<T*>(c);
    T* t = dynamic_cast<T*>(c);
    if (known < 0) rememberCast(*c, slot, t != nullptr);
    return t;
}
}  // namespace detail

template <class T> T* Component::get() const { return node_->get<T>(); }

template <class T> T* Node::get() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = detail::componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> Node::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* Node::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> Node::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto&& self, const Node* n) -> void {
        if (!includeInactive && !n->activeInHierarchy_) return;
        for (T* t : n->getAll<T>()) out.push_back(t);
        for (auto& ch : n->children_) self(self, ch.get());
    };
    walk(walk, this);
    return out;
}

template <class T> T* Node::getInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (T* t = n->get<T>()) return t;
    return nullptr;
}

}  // namespace eng
