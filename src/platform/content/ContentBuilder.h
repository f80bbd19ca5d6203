// Builds objects from content descriptions: template instances expanded with their
// overrides, then nodes, components and their fields; references are resolved afterwards by
// the ContentReader. Engine-internal: game code loads scenes and spawns templates instead.
#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/core/Node.h"

namespace eng {

class Engine;

// Replaces every template instance in obj (nested ones too) by the template's description
// with the instance's own keys and overrides applied. Fails the load on a bad template.
void expandTemplates(nlohmann::json& obj, ContentReader& r, int depth);

struct ContentBuilder {
    Engine& engine;
    ContentReader& r;
    std::shared_ptr<const nlohmann::json> doc;  // keeps the descriptions alive for copies

    // A node tree, not yet in a scene (no hooks run). Expects expanded templates.
    std::unique_ptr<Node> build(const nlohmann::json& obj, Node* parentForPath);
    void applyFields(Component* c, const nlohmann::json& cj);
};

}  // namespace eng
