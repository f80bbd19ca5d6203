// An object template: an object tree in content/resources/<path>.json that the game spawns
// (effects, pickups, the hero). A template may itself instantiate other templates.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/Resources.h"

namespace eng {

class Template : public Resource {
public:
    Template();
    ~Template() override;
    // The object description (name, tag, layer, components, children ...).
    const nlohmann::json& root() const { return *root_; }
    const std::string& file() const { return file_; }

    static std::unique_ptr<Template> loadResource(Resources& res, const std::string& path, std::string& error);
    // A template made from text (tests, tools).
    static std::unique_ptr<Template> fromJson(const std::string& text, const std::string& name, std::string& error);

private:
    std::unique_ptr<nlohmann::json> root_;
    std::string file_;
};

}  // namespace eng
