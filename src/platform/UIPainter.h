// What draws the interface: the window's renderer in windowed runs, a recorder in tests.
// The interface calls begin, then drawGraphic for each graphic bottom first, then end.
#pragma once
#include <vector>

#include "platform/Graphic.h"
#include "platform/Math.h"

namespace eng {

class UIPainter {
public:
    virtual ~UIPainter() = default;
    // screen: pixels of the target.
    virtual void begin(Vec2 /*screen*/) {}
    // clip: screen pixels (origin top-left) the graphic must stay inside, or nullptr.
    virtual void drawGraphic(Graphic& g, const Rect* clip) = 0;
    virtual void end() {}

    // The graphic's mesh with its vertices moved to screen pixels (origin top-left, y down).
    static void screenMesh(Graphic& g, Vec2 screen, UIMesh& mesh);
};

}  // namespace eng
