// An object template: an object tree in content/resources/<path>.json that the game spawns
// (effects, pickups, the hero). A template may itself instantiate other templates.
//
// A template is prepared once, the first time it is spawned or instantiated: the templates
// it uses are expanded into one description, which every spawn then builds from as it is.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/Resources.h"

namespace eng {

class ContentReader;

class Template : public Resource {
public:
    Template();
    ~Template() override;
    // The object description (name, tag, layer, components, children ...).
    const nlohmann::json& root() const { return *root_; }
    const std::string& file() const { return file_; }
    // The description with every template it uses expanded, the template's file named on it;
    // made on the first call and kept. A content error of the expansion throws through r (a
    // loader's boundary catches it) and nothing is kept, so the next use reports it again.
    // A template that uses itself, at any depth, is such an error.
    const std::shared_ptr<const nlohmann::json>& prepared(ContentReader& r) const;

    static std::unique_ptr<Template> loadResource(Resources& res, const std::string& path, std::string& error);
    // A template made from text (tests, tools).
    static std::unique_ptr<Template> fromJson(const std::string& text, const std::string& name, std::string& error);

private:
    std::unique_ptr<nlohmann::json> root_;
    std::string file_;
    mutable std::shared_ptr<const nlohmann::json> prepared_;
    mutable bool preparing_ = false;
};

}  // namespace eng
