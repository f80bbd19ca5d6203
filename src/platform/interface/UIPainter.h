// What draws the interface: the window's renderer in windowed runs, a recorder in tests.
// The interface calls begin, then drawGraphic for each graphic bottom first, then end.
#pragma once
#include <vector>

#include "platform/interface/Graphic.h"
#include "platform/core/Math.h"

namespace eng {

class UIPainter {
public:
    virtual ~UIPainter() = default;
    // screen: pixels of the target.
    virtual void begin(Vec2 /*screen*/) {}
    // clip: screen pixels (origin top-left) the graphic must stay inside, or nullptr.
    virtual void drawGraphic(Graphic& g, const Rect* clip) = 0;
    // The keyboard focus: a frame around rect (screen pixels, origin top-left), drawn with the
    // canvas of that sorting order.
    virtual void drawFocusFrame(const Rect& /*rect*/, int /*sortingOrder*/) {}
    virtual void end() {}

    // The sorting order of the root canvas whose graphics come next, set by the interface
    // before them: the order every graphic below that canvas draws with.
    void setCanvasOrder(int order) { canvasOrder_ = order; }
    int canvasOrder() const { return canvasOrder_; }

    // The graphic's mesh with its corners moved to interface space: screen pixels from the
    // bottom-left corner, y up.
    static void screenMesh(Graphic& g, UIMesh& mesh);

private:
    int canvasOrder_ = 0;
};

}  // namespace eng
