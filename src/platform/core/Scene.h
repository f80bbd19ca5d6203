// A loaded scene: its name, its place in the scene list and its root objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace eng {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    // Position in content/scenes/index.json; -1 for a scene that is not listed (tests).
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // A root by name, or a node by path "Root/Child".
    Node* find(std::string_view path) const;
    // The world rectangle of the map the scene was drawn as; zero size for a scene file.
    Rect bounds() const { return bounds_; }

private:
    friend class Engine;
    friend class Node;
    std::string name_;
    int buildIndex_;
    Rect bounds_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace eng
