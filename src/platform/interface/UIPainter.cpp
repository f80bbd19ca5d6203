/*
 * Builds a graphic's mesh and moves its quad corners through the node's transform.
 */
#include "platform/interface/UIPainter.h"

#include "platform/core/Node.h"

namespace eng {

void UIPainter::screenMesh(Graphic& g, UIMesh& mesh) {
    g.buildMesh(mesh);
    for (UIQuad& q : mesh.quads)
        for (Vec2& c : q.corners) c = g.node().transformPoint(Vec3(c)).xy();
}

}  // namespace eng
