/*
 * Changes the look of nodes by finding the fitting component on each call, keeping no references
 * between frames. Single-node setters report through their result whether they changed something;
 * the subtree versions apply a function to each node of a recursive walk. For pictures an
 * interface image takes precedence over a sprite renderer, both when setting and when reading.
 */
#include "level/Visuals.h"

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/interface/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/interface/Text.h"

namespace visuals {

namespace {

// Visits the node itself first, then each child's subtree in order. fn must not add or remove
// children, since the loop is going through that list.
void walk(eng::Node& n, const auto& fn) {
    fn(n);
    for (auto& ch : n.children()) walk(*ch, fn);
}

}  // namespace

bool setColor(eng::Node& n, eng::Color c) {
    auto* renderer = n.get<eng::SpriteRenderer>();
    if (!renderer) return false;
    renderer->color = c;
    return true;
}

void setColorInChildren(eng::Node& n, eng::Color c) {
    walk(n, [&](eng::Node& x) { setColor(x, c); });
}

eng::Color color(const eng::Node& n) {
    auto* renderer = n.get<eng::SpriteRenderer>();
    return renderer ? renderer->color : eng::Color::white();
}

bool setSprite(eng::Node& n, const std::string& path) {
    auto* image = n.get<eng::Image>();
    // The renderer is looked up only when there is no image, so on a node with both only the image
    // changes.
    auto* renderer = image ? nullptr : n.get<eng::SpriteRenderer>();
    if (!image && !renderer) return false;
    std::string error;
    eng::Sprite* sprite = eng::Engine::current().resources().load<eng::Sprite>(path, &error);
    // On failure the previous sprite stays on show.
    if (!sprite) {
        // Loads are cached, failures too: one line per missing picture, not one per frame.
        static std::set<std::string> reported;
        // insert returns true in second only for a path not seen before, which makes the set the
        // once-only filter. It is shared by all nodes, so the line names just the first one that
        // asked.
        if (reported.insert(path).second)
            eng::log::error("content error: object '" + n.path() + "': sprite '" + path + "': " + error);
        return false;
    }
    if (image) image->sprite = sprite;
    else renderer->sprite = sprite;
    return true;
}

std::string spritePath(const eng::Node& n) {
    const eng::Sprite* sprite = nullptr;
    if (auto* image = n.get<eng::Image>()) sprite = image->sprite;
    else if (auto* renderer = n.get<eng::SpriteRenderer>()) sprite = renderer->sprite;
    return sprite ? sprite->resourcePath() : "";
}

bool setText(eng::Node& n, const std::string& text) {
    auto* label = n.get<eng::Text>();
    if (!label) return false;
    label->text = text;
    return true;
}

// Compares type names exactly; a name that matches nothing changes nothing and is not reported.
void enableInChildren(eng::Node& n, std::string_view typeName, bool on) {
    walk(n, [&](eng::Node& x) {
        for (auto& c : x.components())
            if (c->type().name() == typeName) c->setEnabled(on);
    });
}

float blinkInterval(float speed, float duration, float endTime, float now) {
    return std::max(speed - ((endTime - now) / duration) * speed, speed / 5);
}

}  // namespace visuals
