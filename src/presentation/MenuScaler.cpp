/*
 * Fits the parent canvas to narrow screens through a pair of operations joined by `refRos`. Scale
 * records there which of its two changes it made, and ReScale reads it to choose what to put back.
 * Both leave the canvas alone when isNarrow is false.
 */
#include "presentation/MenuScaler.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/interface/Interface.h"

using namespace eng;

namespace {
const Vec2 kSmallReference{800, 600};
const Vec2 kWideReference{1280, 720};
constexpr float kMatchDelay = 0.7f;  // real seconds before ReScale puts the match back
}  // namespace

float MenuScaler::screenAspect(Engine& engine) {
    // The main camera's aspect wins, then the interface's screen size, then the configured size. A
    // height of zero gives 0 instead of a division by zero.
    if (Camera* cam = Camera::main()) return cam->aspect();
    Vec2 screen{float(engine.config().width), float(engine.config().height)};
    if (Interface* ui = engine.service<Interface>()) screen = ui->screenSize();
    return screen.y > 0 ? screen.x / screen.y : 0;
}

bool MenuScaler::isNarrow(Engine& engine, float designedAspect) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(designedAspect > 0)) return false;
    // With the default 1.778, a 4:3 screen gives 1.333 / 1.778 = 0.75 and is narrow; a 2:1 screen
    // gives 1.125 and is not.
    return screenAspect(engine) / designedAspect < 1;
}

CanvasScaler* MenuScaler::findCanvas() {
    canvas = node().getInParent<CanvasScaler>();
    if (!canvas) log::error("MenuScaler on '" + node().path() + "': no CanvasScaler among its parents; nothing is fitted");
    return canvas.get();
}

void MenuScaler::Scale() { Scale(0.0f); }

void MenuScaler::Scale(float scale) {
    CanvasScaler* c = findCanvas();
    if (!c || !isNarrow(engine(), defaultAspect)) return;
    if (c->referenceResolution.x != kSmallReference.x) {
        refRos = false;
        c->matchWidthOrHeight = scale;
    } else {
        refRos = true;
        c->referenceResolution = kWideReference;
    }
}

void MenuScaler::Scale(float scale, bool check) {
    if (!check) {
        Scale(scale);
        return;
    }
    CanvasScaler* c = findCanvas();
    if (!c || !isNarrow(engine(), defaultAspect)) return;
    // Set whatever reference the canvas had, so that ReScale takes its resolution branch and not
    // the delayed match.
    refRos = true;
    c->referenceResolution = kWideReference;
    c->matchWidthOrHeight = scale;
}

void MenuScaler::ReScale() {
    if (!isNarrow(engine(), defaultAspect)) return;
    if (!refRos) {
        startRoutine(match(1));
    } else if (CanvasScaler* c = findCanvas()) {
        c->referenceResolution = kSmallReference;
    }
}

Routine MenuScaler::match(float target) {
    co_await waitReal(kMatchDelay);
    // The canvas is looked up after the wait, so no raw pointer is held while the routine is
    // suspended.
    if (CanvasScaler* c = findCanvas()) c->matchWidthOrHeight = target;
}

namespace {
const eng::Registrar<MenuScaler> kRegister("MenuScaler", [](eng::TypeBuilder<MenuScaler>& t) {
    t.field("defaultAspect", &MenuScaler::defaultAspect);
    // Content binds Scale with no argument (match 0) or with the match.
    t.opFn("Scale", [](MenuScaler& m, const OpArg& a) {
        // Content may give the match as a float or an int; any other argument falls through to
        // match 0.
        if (auto* f = std::get_if<float>(&a)) m.Scale(*f);
        else if (auto* i = std::get_if<int>(&a)) m.Scale(float(*i));
        else m.Scale();
    });
    t.op("ReScale", &MenuScaler::ReScale);
});
}  // namespace
