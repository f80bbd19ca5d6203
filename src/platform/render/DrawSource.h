// Something that draws through the Renderer without being a SpriteRenderer: particle systems,
// interface canvases. Register it with Renderer::addSource; the Renderer asks it for its items
// whenever it draws a picture (every windowed frame, and each off-screen render).
#pragma once

namespace eng {

class Renderer;

class DrawSource {
public:
    virtual ~DrawSource() = default;
    // Submit this frame's items with renderer.submitWorld / submitScreen. Do not add or remove
    // sources, or change the scene, from here.
    virtual void collectDrawItems(Renderer& renderer) = 0;
};

}  // namespace eng
