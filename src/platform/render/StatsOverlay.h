// The live cost of the run in a small box at the top-left of the screen (F3 switches it): the
// same figures --stats prints at exit, over the last couple of seconds.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawSource.h"
#include "platform/render/Texture.h"

namespace eng {

class Engine;

class StatsOverlay : public DrawSource {
public:
    explicit StatsOverlay(Engine& engine) : engine_(engine) {}
    ~StatsOverlay() override;

    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    // The text shown now ("" before the first picture with the overlay on).
    const std::string& text() const { return text_; }

    void collectDrawItems(Renderer& renderer) override;
    // Drops the texture (the device is going away).
    void releaseTexture() { texture_.reset(); }

private:
    Engine& engine_;
    bool visible_ = false;
    std::string text_;
    double nextUpdate_ = 0;
    std::unique_ptr<Texture> texture_;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
