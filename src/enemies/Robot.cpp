/*
 * Reads the number out of the current sprite's name each late frame and turns it into a sideways
 * offset for the collider.
 */
#include "enemies/Robot.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The frame number after the first "_" of a sprite name; false when there is none.
bool frameNumber(const std::string& name, float& out) {
    size_t bar = name.find('_');
    if (bar == std::string::npos) return false;
    // With no second "_" the count becomes huge and substr stops at the end of the name: "push_7"
    // and "push_7_b" both give "7".
    std::string piece = name.substr(bar + 1, name.find('_', bar + 1) - bar - 1);
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, out);
    // The whole piece must be a number, so "7a" is refused.
    return ec == std::errc() && ptr == end && !piece.empty();
}
}  // namespace

void Robot::onStart() { sprite = get<eng::SpriteRenderer>(); }

void Robot::onLateFrame() {
    if (!sprite || !sprite->sprite) return;
    const std::string& name = sprite->sprite->name();
    float f = 0;
    if (!frameNumber(name, f)) {
        // Logs only when the bad name differs from the last one reported, so a held frame does not
        // fill the log.
        if (reportedName_ != name)
            eng::log::error(node().path() + ": Robot frame '" + name + "' is not named word_number; the collider stays");
        reportedName_ = name;
        return;
    }
    // Folds the second half back: frame 18 becomes 24 - 18 = 6, an offset of 6 / 12 * -0.61 =
    // -0.305, the same as frame 6.
    current = f <= kFoldFrame ? f : 2 * kFoldFrame - f;
    if (collider) collider->setOffset({current / kFoldFrame * -kReach, 0});
}

namespace {
const eng::Registrar<Robot> kRegister("Robot", [](eng::TypeBuilder<Robot>& t) { t.field("collider", &Robot::collider); });
}  // namespace
