/*
 * Chooses in onCreate what the title shows by whether a language is saved, and adapts two canvases
 * to screens narrower than defaultAspect. The saved key is what one run leaves for the next: with
 * it the cover is shown directly, without it the default is stored and the language panel opens.
 * Switch makes the move to the cover later in the same run, through the Animator beside it.
 */
#include "localization/SceneSwtichController.h"

#include "platform/core/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
// Narrower screens than the title was drawn for lay both canvases out at this size.
const Vec2 kNarrowReference{1280, 720};
}  // namespace

void SceneSwtichController::onCreate() {
    if (test) {
        // The return skips the canvas and panel set-up as well, so in this mode the scene keeps
        // the state it was loaded with.
        PreferenceStore::DeleteKey(SavedKeys::kCurrentLanguage);
        return;
    }
    // The real picture, not the size asked for: full screen on a narrow display is narrow.
    const EngineConfig& cfg = engine().config();
    PixelSize screen{cfg.width, cfg.height};
    if (Renderer* r = engine().service<Renderer>()) screen = r->outputSize();
    // A height of 0 would divide by zero; falling back to defaultAspect gives a ratio of 1 below
    // and leaves the canvases alone.
    float aspect = screen.height > 0 ? float(screen.width) / float(screen.height) : defaultAspect;
    // 1024 x 768 is 1.333, and 1.333 / 1.778 = 0.75 is below 1, so both canvases change; 1920 x
    // 1080 gives 1 and they do not.
    if (defaultAspect > 0 && aspect / defaultAspect < 1) {
        if (CanvasScaler* c = langaugeCanvas.get()) c->referenceResolution = kNarrowReference;
        if (CanvasScaler* c = coverCanvas.get()) c->referenceResolution = kNarrowReference;
    }
    if (PreferenceStore::HasKey(SavedKeys::kCurrentLanguage)) {
        if (Node* n = languagePanel.get()) n->setActive(false);
        if (Node* n = coverPanel.get()) n->setActive(true);
        // This path never fires "switch", so the cover's colour and the buttons' scale are set
        // directly here.
        if (SpriteRenderer* r = coverImage.get()) r->color = Color::white();
        if (UIRect* r = coverButtons.get()) {
            Vec3 s = r->node().localScale();
            r->node().setLocalScale({1, 1, s.z});
        }
        return;
    }
    // From now on HasKey is true: a player who quits without choosing keeps the default, and the
    // next run opens on the cover.
    PreferenceStore::SetString(SavedKeys::kCurrentLanguage, SavedKeys::kCurrentLanguageDefault);
    if (Node* n = languagePanel.get()) n->setActive(true);
}

void SceneSwtichController::Switch() {
    Animator* anim = get<Animator>();
    if (!anim) {
        log::error("SceneSwtichController on '" + node().path() + "': no Animator on its object; cannot switch to the cover");
        return;
    }
    anim->setEnabled(true);
    anim->setTrigger("switch");
}

namespace {
const Registrar<SceneSwtichController> kRegister("SceneSwtichController", [](TypeBuilder<SceneSwtichController>& t) {
    t.field("languagePanel", &SceneSwtichController::languagePanel);
    t.field("coverPanel", &SceneSwtichController::coverPanel);
    t.field("langaugeCanvas", &SceneSwtichController::langaugeCanvas);
    t.field("coverCanvas", &SceneSwtichController::coverCanvas);
    t.field("coverImage", &SceneSwtichController::coverImage);
    t.field("coverButtons", &SceneSwtichController::coverButtons);
    t.field("defaultAspect", &SceneSwtichController::defaultAspect);
    t.field("test", &SceneSwtichController::test);
    t.op("Switch", &SceneSwtichController::Switch);
});
}  // namespace
