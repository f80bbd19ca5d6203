/*
 * Keeps a row of hanging icicles filled and drops one of them on each MakeTheFall(). The picked
 * icicle is detached from this node and its place goes to makeNew(), whose grow() routine waits,
 * spawns a replacement and hands it to fadeIn(). A set `purple` makes the next drop take the last
 * child, so grow() must keep the children in slot order.
 */
#include "bosses/IcicleBossController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/PurpleIcicleSript.h"
#include "level/Visuals.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

using namespace eng;

void IcicleBossController::onStart() {
    rng_ = uint64_t(uint32_t(randomSeed)) * 0x9E3779B97F4A7C15ull + 1;
    // A new fight: a purple icicle of an earlier visit to the cave is long gone.
    PurpleIcicleSript::anotherExists = false;
    if (!IciclePrefab) {
        log::error("IcicleBossController '" + node().path() + "': field 'IciclePrefab' must be set; the row stays empty");
        return;
    }
    for (int i = 0; i < numberOfIcicle; ++i) spawnIcicle(distanceBetween * float(i), 1);
}

int IcicleBossController::slotOf(float atPos) const {
    if (distanceBetween == 0) return 0;
    // Rounding absorbs small float errors: at a spacing of 1.5, both 3 and 2.9999 give slot 2.
    return int(std::nearbyint(atPos / distanceBetween));
}

// splitmix64: small, and the same sequence on every machine.
float IcicleBossController::random01() {
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return float(double(z >> 40) / double(1ull << 24));
}

Node* IcicleBossController::spawnIcicle(float atPos, float alpha) {
    Node* icicle = engine().spawn(IciclePrefab, &node());
    if (!icicle) return nullptr;
    icicle->setLocalPosition({atPos, 0, 0});
    icicle->setLocalScale({1, 1, 1});
    icicle->name = std::to_string(slotOf(atPos));
    visuals::setColor(*icicle, {1, 1, 1, alpha});
    return icicle;
}

void IcicleBossController::MakeTheFall() {
    // Icicles shattered this frame are still children until the frame ends: they are not picked.
    std::vector<Node*> hanging;
    for (int i = 0; i < node().childCount(); ++i)
        if (Node* c = node().child(i); !c->destroyed() && c->get<PurpleIcicleSript>()) hanging.push_back(c);
    if (hanging.empty()) return;
    Node* picked = hanging.back();
    // With 7 icicles a draw of 0.5 gives 3.5 and so index 3. The min guards against the product
    // rounding up to the size itself.
    if (!purple) picked = hanging[std::min(size_t(random01() * float(hanging.size())), hanging.size() - 1)];
    // Read before the icicle is detached, as the position is relative to this node.
    float atPos = picked->localPosition().x;
    visuals::setColor(*picked, Color::white());
    auto* ice = picked->get<PurpleIcicleSript>();
    ice->shouldFall = true;
    if (purple) {
        ice->makePurple();
        // The request counts for one icicle only.
        purple = false;
    }
    if (Animator* a = picked->get<Animator>()) {
        a->speed = kShakeSpeedLow + (kShakeSpeedHigh - kShakeSpeedLow) * random01();
        a->setEnabled(true);
    }
    picked->setParent(nullptr);
    // Counted after the detachment: in a full row of 5, 4 children remain and the gap is refilled.
    if (node().childCount() < numberOfIcicle + 1) makeNew(atPos);
}

void IcicleBossController::makeNew(float atPos) { startRoutine(grow(atPos)); }

Routine IcicleBossController::grow(float atPos) {
    co_await wait(kRegrowDelay);
    if (!IciclePrefab) co_return;
    Node* icicle = spawnIcicle(atPos, 0);
    if (!icicle) co_return;
    // Children stay in slot order, so the last child is always the icicle of the highest slot.
    int slot = slotOf(atPos), index = 0;
    // With slots 0, 1, 3 and 4 present, a new icicle for slot 2 finds two lower ones and gets
    // index 2.
    for (int i = 0; i < node().childCount(); ++i)
        if (Node* c = node().child(i); c != icicle && slotOf(c->localPosition().x) < slot) ++index;
    icicle->setSiblingIndex(index);
    startRoutine(fadeIn(icicle));
}

Routine IcicleBossController::fadeIn(Handle<Node> icicle) {
    co_await wait(kFadeDelay);
    for (;;) {
        // Looked up on every pass, since the icicle can be shattered between two frames.
        Node* n = icicle.get();
        if (!n || n->destroyed()) co_return;
        Color c = visuals::color(*n);
        // The step is per frame, so the fade takes a fixed number of frames rather than a fixed
        // time.
        float alpha = std::min(c.a + kFadeStep, 1.0f);
        visuals::setColor(*n, {1, 1, 1, alpha});
        if (alpha >= 1) co_return;
        co_await endOfFrame();
    }
}

namespace {
const eng::Registrar<IcicleBossController> kRegister("IcicleBossController", [](eng::TypeBuilder<IcicleBossController>& t) {
    using R = IcicleBossController;
    t.field("IciclePrefab", &R::IciclePrefab);
    t.field("numberOfIcicle", &R::numberOfIcicle).range(0, 100);
    t.field("distanceBetween", &R::distanceBetween).range(0.01, 100);
    t.field("randomSeed", &R::randomSeed);
    t.op("MakeTheFall", &R::MakeTheFall);
    t.opFn("MakeNewOne", [](R& r, const eng::OpArg& a) {
        // An argument that is not a float is ignored.
        if (auto* f = std::get_if<float>(&a)) r.MakeNewOne(*f);
    });
});
}  // namespace
