/*
 * Converts a graphic's mesh to screen pixels.
 */
#include "platform/UIPainter.h"

#include "platform/Node.h"

namespace eng {

void UIPainter::screenMesh(Graphic& g, Vec2 screen, UIMesh& mesh) {
    g.buildMesh(mesh);
    for (UIVertex& v : mesh.vertices) {
        Vec2 p = g.node().transformPoint(Vec3(v.position)).xy();
        // Flips y: on a 600-pixel-high screen, 500 becomes 100.
        v.position = {p.x, screen.y - p.y};
    }
}

}  // namespace eng
