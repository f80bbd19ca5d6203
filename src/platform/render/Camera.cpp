/*
 * Turns a node's position and the output size into a CameraView, which does the projection for all
 * four point conversions. Enabling lists the camera with the Renderer, and main() picks from that
 * list.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace {
const Registrar<Camera> kRegister("Camera", [](TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("backgroundColor", &Camera::backgroundColor);
});

// Without a Renderer service the configured size stands in, so projections still work.
PixelSize outputOf(const Camera& c) {
    if (Renderer* r = c.engine().service<Renderer>()) return r->outputSize();
    return {c.engine().config().width, c.engine().config().height};
}
}  // namespace

int Camera::pixelWidth() const { return outputOf(*this).width; }
int Camera::pixelHeight() const { return outputOf(*this).height; }

CameraView Camera::view(bool withShake) const {
    CameraView v;
    Vec3 p = node().position();
    // Only x and y of the shake take effect, because the center drops z.
    if (withShake) p += shake_;
    v.center = p.xy();
    // A size of 5 shows 10 world units from bottom to top.
    v.halfHeight = orthographicSize;
    PixelSize out = outputOf(*this);
    v.pixelWidth = out.width;
    v.pixelHeight = out.height;
    return v;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    // Depth is relative to the camera: world z 3 seen from z -10 gives 13, and screenToWorldPoint
    // adds the -10 back.
    return Vec3(view().worldToScreen(world.xy()), world.z - node().position().z);
}
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return Vec3(view().screenToWorld(screen.xy()), node().position().z + screen.z);
}
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    return Vec3(view().worldToViewport(world.xy()), world.z - node().position().z);
}
Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    return Vec3(view().viewportToWorld(viewport.xy()), node().position().z + viewport.z);
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    Renderer* r = e ? e->service<Renderer>() : nullptr;
    if (!r) return nullptr;
    const auto& cams = r->cameras();
    // Separate passes make a tag anywhere in the list beat a name; within a pass, list order
    // decides.
    for (Camera* c : cams)
        if (!c->node().destroyed() && c->node().compareTag("MainCamera")) return c;
    for (Camera* c : cams)
        if (!c->node().destroyed() && c->node().name == "Main Camera") return c;
    for (Camera* c : cams)
        if (!c->node().destroyed()) return c;
    return nullptr;
}

void Camera::onEnable() {
    if (Renderer* r = engine().service<Renderer>()) r->addCamera(this);
}
void Camera::onDisable() {
    if (renderer_) renderer_->removeCamera(this);
}
Camera::~Camera() {
    // Leaves the list here as well, so a camera still listed at destruction does not remain there
    // as a dangling pointer.
    if (renderer_) renderer_->removeCamera(this);
}

}  // namespace eng
