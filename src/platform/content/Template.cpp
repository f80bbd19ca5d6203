/*
 * Parses a template's JSON and, on first use, expands the templates inside it into one shared
 * description. loadResource finds the file and passes its text to fromJson, which keeps the
 * object. prepared works on a copy, so root() stays as it was written.
 */
#include "platform/content/Template.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentBuilder.h"

namespace eng {

Template::Template() : root_(std::make_unique<nlohmann::json>()) {}
Template::~Template() = default;

const std::shared_ptr<const nlohmann::json>& Template::prepared(ContentReader& r) const {
    if (prepared_) return prepared_;
    // Finding the flag set means that this call came from within the expansion below.
    if (preparing_) r.fail("template " + file_ + " uses itself");
    // Clears the flag on a throw too; otherwise the next call after a failed expansion would
    // report a template using itself.
    struct Preparing {
        bool& flag;
        explicit Preparing(bool& f) : flag(f) { flag = true; }
        ~Preparing() { flag = false; }
    } preparing(preparing_);
    auto full = std::make_shared<nlohmann::json>(*root_);
    // Objects of the template report errors under the template's file.
    if (!full->contains("__file")) (*full)["__file"] = file_;
    expandTemplates(*full, r, 0);
    (*full)["__base"] = true;
    prepared_ = std::move(full);
    return prepared_;
}

std::unique_ptr<Template> Template::fromJson(const std::string& text, const std::string& name, std::string& error) {
    auto t = std::make_unique<Template>();
    t->file_ = name;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        // Takes a bare object as well as one wrapped in "object". The assignment copies the child
        // before j drops its old content.
        if (j.is_object() && j.contains("object")) j = j["object"];
        if (!j.is_object()) {
            error = name + ": a template must be a JSON object";
            return nullptr;
        }
        *t->root_ = std::move(j);
    } catch (const nlohmann::json::exception& e) {
        error = name + ": bad JSON: " + e.what();
        return nullptr;
    }
    return t;
}

std::unique_ptr<Template> Template::loadResource(Resources& res, const std::string& path, std::string& error) {
    auto file = res.findFile(path, {".json"});
    if (file.empty()) {
        error = "missing template '" + path + "' (expected resources/" + path + ".json)";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return fromJson(ss.str(), "resources/" + path + ".json", error);
}

}  // namespace eng
