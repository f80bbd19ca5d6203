/*
 * Resolves a slash-separated path from the roots down, skipping destroyed roots and trying the
 * next root of the same name when one fails.
 */
#include "platform/core/Scene.h"

namespace eng {

Scene::~Scene() = default;

Node* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->destroyed() || r->name != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

}  // namespace eng
