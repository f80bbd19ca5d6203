#include "story/PaperCollected.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "state/PreferenceStore.h"

using namespace eng;

PaperCollected* PaperCollected::instance = nullptr;

namespace {
constexpr float kTrailDepth = 10;  // world units in front of the camera: the plane of the level
}

void PaperCollected::onCreate() {
    instance = this;
    if (Node* t = paperTrail.get()) t->setActive(false);
}

void PaperCollected::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PaperCollected::onFrame() {
    Node* trail = paperTrail.get();
    UIRect* paper = dummyPaper.get();
    Camera* cam = Camera::main();
    if (!trail || !trail->activeInHierarchy() || !paper || !cam) return;
    Rect r = paper->screenRect();
    // Interface rectangles count pixels from the top, the camera from the bottom.
    Vec3 screen{r.x + r.w / 2, float(cam->pixelHeight()) - (r.y + r.h / 2), kTrailDepth};
    trail->setPosition(cam->screenToWorldPoint(screen));
}

void PaperCollected::Collected(Vec3 atPos, const std::string& prefsKey) {
    PaperSplineWalker* walker = paperSplineWalker.get();
    if (walker) walker->trail = paperTrail;
    if (!prefsKey.empty()) state::PreferenceStore::SetInt(prefsKey, 1);
    if (Node* t = paperTrail.get()) {
        t->setPosition(atPos);
        t->setActive(true);
    }
    UIRect* paper = dummyPaper.get();
    Camera* cam = Camera::main();
    if (!paper || !cam) return;
    Vec3 s = cam->worldToScreenPoint(atPos);
    Vec2 topDown{s.x, float(cam->pixelHeight()) - s.y};
    Node& holder = paper->node();
    Node* parent = holder.parent();
    UIRect* parentRect = parent ? parent->get<UIRect>() : nullptr;
    Vec2 local = parentRect ? parentRect->screenToLocal(topDown) : Vec2{topDown.x, topDown.y};
    // Laid out once before the move, so that the layout takes the move in (the picture may never
    // have been laid out while hidden), and once after: this frame's layout has already run.
    holder.setActive(true);
    paper->applyLayout();
    holder.setLocalPosition({local.x, local.y, 0});
    paper->applyLayout();
    if (BezierSpline* curve = spline.get()) curve->setControlPoint(0, holder.localPosition());
    if (walker) {
        walker->progress = 0;
        walker->start = true;
    }
}

namespace {
const Registrar<PaperCollected> kRegister("PaperCollected", [](TypeBuilder<PaperCollected>& t) {
    t.field("dummyPaper", &PaperCollected::dummyPaper);
    t.field("spline", &PaperCollected::spline);
    t.field("paperSplineWalker", &PaperCollected::paperSplineWalker);
    t.field("paperTrail", &PaperCollected::paperTrail);
});
}  // namespace
