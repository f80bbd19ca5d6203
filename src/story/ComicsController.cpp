/*
 * Runs a comic from the tap on its button to the level menu or back to the map. tapped checks the
 * saved progress and copies the comic's pages, title and lock into members; the popup and the
 * viewer work from these, so ShowComicPage needs an accepted tap first. The page buttons change
 * currentPage at once, while the picture follows when fadeStep turns from fading out to fading in.
 * hideButtons keeps the map's buttons away until ShowButtons or Play clears it. Delayed calls are
 * made and cancelled by method name, so those strings must match the registered ops.
 */
#include "story/ComicsController.h"

#include "flow/ComicStateHandler.h"
#include "flow/LoadLevel.h"
#include "localization/ButtonTranslator.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "presentation/MenuScaler.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

ComicsController* ComicsController::instance = nullptr;

namespace {
const char* kClickSound = "Sounds/menu-click";
const char* kUnlockedAreas = "unlockedAreas";
// Compared with the saved key in tapped, while playOffered compares the button's name with
// kFinalComic. The two constants must keep naming the same level.
const std::string kFinalKey = "Level27";
constexpr float kShowButtonsDelay = 0.5f;  // seconds from closing the popup to the map's buttons returning
constexpr float kZoomOutDelay = 0.5f;      // seconds from closing the viewer to the zoom going back
constexpr float kViewerMatch = 0.61f;      // the viewer's canvas match on a narrow screen
// The cross-fade: one step every 0.01 s of scaled time, 0.2 down to the page switch, 0.1 up.
constexpr float kFadeStepSeconds = 0.01f;
constexpr float kFadeOutStep = 0.2f;
constexpr float kFadeInStep = 0.1f;
// Tested before a step is taken: a fade-out step that finds the opacity at or below this value
// swaps the page instead of darkening it further.
constexpr float kFadeSwitchAt = 0.2f;

void setUp(const Handle<Animator>& h, const char* param, bool on) {
    if (Animator* anim = h.get()) anim->setBool(param, on);
}

void show(const Handle<Button>& b, bool on) {
    if (Button* button = b.get()) button->node().setActive(on);
}
}  // namespace

// ---- life -------------------------------------------------------------------------------

void ComicsController::onCreate() {
    instance = this;
    if (Node* cam = engine().findWithTag("MainCamera")) asource = cam->get<SoundSource>();
    clicksound = engine().resources().load<SoundClip>(kClickSound);
    AddListeners();
    if (Button* b = prevButton.get()) b->onClick.addListener([this] { ShowPrevPage(); });
    if (Button* b = nextButton.get()) b->onClick.addListener([this] { ShowNextPage(); });
    if (Button* b = playButton.get()) b->onClick.addListener([this] { Play(); });
    if (Button* b = mapButton.get()) b->onClick.addListener([this] { BackToMap(); });
    // The first ButtonTranslator found below the page supplies the words. Without one the pages
    // still turn, since showPage and setPageOpacity test the handle.
    if (Image* page = comicPage.get())
        for (ButtonTranslator* t : page->node().getAllInChildren<ButtonTranslator>(true)) {
            comicpText = t;
            break;
        }
    if (!comicpText) log::error("content error: object '" + node().path() + "': field 'ComicsController.comicPage': no ButtonTranslator for the words below it");
}

// The comic buttons become active only once the whole map is in place: attach again then.
void ComicsController::onStart() { AddListeners(); }

void ComicsController::onDestroy() {
    // Cleared only by its owner, so destroying an older controller does not wipe out a newer one
    // that has already registered itself.
    if (instance == this) instance = nullptr;
}

// Repeats the hiding on each frame, because a single setActive(false) would not hold if something
// else switched the buttons on while a comic is open.
void ComicsController::onFrame() {
    if (!hideButtons) return;
    if (Node* n = buttonstoHide.get(); n && n->activeSelf()) n->setActive(false);
}

void ComicsController::playClick() {
    if (SoundSource* src = asource.get(); src && clicksound) src->playOneShot(clicksound);
}

// ---- the comic buttons and the popup ------------------------------------------------------

void ComicsController::AddListeners() {
    Node* holder = comics.get();
    if (!holder) return;
    for (Button* b : holder->getAllInChildren<Button>()) {
        // Makes repeated calls harmless: onCreate and onStart both come here, and without the
        // clearing a button would call tapped twice. It also drops handlers that others attached
        // to these buttons.
        b->onClick.removeAllListeners();
        Handle<Node> button = &b->node();
        b->onClick.addListener([this, button] {
            if (Node* n = button.get()) tapped(n);
        });
    }
}

// Prepares everything the popup, the viewer and Play use later. A comic opens only if its level
// key is saved as 1; a missing key reads as 0 and the tap ends without a sound or message.
void ComicsController::tapped(Node* button) {
    comicLevel = button->name;
    std::string key = SavedKeys::levelKeyFromButtonName(comicLevel);
    if (PreferenceStore::GetInt(key, 0) != 1) return;
    ComicStateHandler* state = button->get<ComicStateHandler>();
    if (!state) {
        log::error("content error: object '" + button->path() + "': a comic button needs a ComicStateHandler");
        return;
    }
    if (state->comicPages.empty()) {
        log::error("content error: object '" + button->path() + "': field 'ComicStateHandler.comicPages': a comic needs at least one page");
        return;
    }
    stateHandler = state;
    // With unlockOnMapArea 3, a saved value of 2 locks play and 3 allows it. A comic that is not
    // mapDependent is never locked here.
    lockedPlay = state->mapDependent && PreferenceStore::GetInt(kUnlockedAreas, 0) < state->unlockOnMapArea;
    isBoss = state->BossComic;
    // The level menu gets its target now, so that Play can open it later without passing the level
    // along.
    if (LoadLevel* load = LoadLevel::instance) {
        load->levelName = comicLevel;
        load->prefsKey = key;
    }
    comicImages = state->comicPages;
    comicTitle = state->Title;

    playClick();
    if (Text* t = titleText.get()) t->text = LocalizationManager::Localize(comicTitle);
    if (Node* n = buttonstoHide.get()) n->setActive(false);
    // Set together with the direct hiding above: that acts at once, this flag makes onFrame keep
    // it so.
    hideButtons = true;
    setUp(ComicPopup, "up", true);
    bool final = key == kFinalKey;
    show(playButton, !final);
    show(mapButton, final);
}

void ComicsController::HideComicPopup() {
    setUp(ComicPopup, "up", false);
    invoke("ShowButtons", kShowButtonsDelay);
}

// The flag has to fall before the buttons return, or onFrame would hide them again on its next
// run.
void ComicsController::ShowButtons() {
    hideButtons = false;
    if (Node* n = buttonstoHide.get()) n->setActive(true);
}

// ---- the page viewer ----------------------------------------------------------------------

bool ComicsController::playOffered() const { return comicLevel != kFinalComic && !lockedPlay; }

// Play and map exclude each other: exactly one is offered on the last page, and the way forward
// disappears.
void ComicsController::showLastPageButtons() {
    show(nextButton, false);
    show(playButton, playOffered());
    show(mapButton, !playOffered());
}

// Restarts the countdown instead of adding a second one. With the default of 5 seconds, a page
// turned 4 seconds after opening moves the hiding to second 9.
void ComicsController::rescheduleOverlay() {
    cancelInvoke("HideOverelay");
    invoke("HideOverelay", overlayDuration);
}

// Opens the viewer on the first page without a fade. Everything a previous viewing may have left
// behind is reset: the running fade, the opacity, the page index and the buttons.
void ComicsController::ShowComicPage() {
    if (comicImages.empty()) {
        log::error("content error: object '" + node().path() + "': ComicsController.ShowComicPage with no comic chosen (or one without pages)");
        return;
    }
    rescheduleOverlay();
    if (Animator* pages = ComicPages.get())
        if (MenuScaler* scaler = pages->get<MenuScaler>()) scaler->Scale(kViewerMatch, true);
    setUp(ComicPopup, "up", false);
    setUp(ComicPages, "up", true);
    setUp(overlayButtons, "show", true);
    // A fade left running when the viewer was closed would finish on the wrong page.
    if (fade_) stopRoutine(fade_);
    fade_ = {};
    fadingOut = false;
    a = 1;
    showPage(0);
    setPageOpacity(1);
    show(prevButton, false);
    // The first page is also the last here, so the closing buttons must appear at once;
    // ShowNextPage, which normally brings them, would return early.
    if (comicImages.size() == 1) {
        showLastPageButtons();
    } else {
        show(nextButton, true);
        show(playButton, false);
        show(mapButton, false);
    }
    currentPage = 0;
}

std::string ComicsController::TextObjectName(const Sprite* page) {
    return "Comic-" + (page ? page->name() : std::string()) + "_Text";
}

void ComicsController::showPage(int p) {
    // An index outside the comic leaves the present page and its words untouched.
    if (p < 0 || p >= int(comicImages.size())) return;
    if (ButtonTranslator* words = comicpText.get()) {
        // The name comes before UpdateLanguage because the translator picks the words' picture by
        // its object's name.
        words->node().name = TextObjectName(comicImages[size_t(p)]);
        words->UpdateLanguage();
    }
    if (Image* page = comicPage.get()) page->sprite = comicImages[size_t(p)];
}

void ComicsController::ShowNextPage() {
    if (currentPage + 1 >= int(comicImages.size())) return;  // a second tap on a button on its way out
    // Advanced before the fade starts, since fadeStep reads currentPage only at the moment of the
    // swap. Quick taps therefore lead straight to the latest page. In a comic of three pages,
    // going from index 1 to 2 brings up the last-page buttons.
    ++currentPage;
    rescheduleOverlay();
    if (currentPage == int(comicImages.size()) - 1) showLastPageButtons();
    if (currentPage > 0) show(prevButton, true);
    startFade();
}

void ComicsController::ShowPrevPage() {
    if (currentPage <= 0) return;
    --currentPage;
    rescheduleOverlay();
    // Going back always leaves the last page or a page before it, so the forward button returns
    // and both closing buttons go.
    if (currentPage < int(comicImages.size()) - 1) {
        show(nextButton, true);
        show(playButton, false);
        show(mapButton, false);
    }
    if (currentPage == 0) show(prevButton, false);
    startFade();
}

void ComicsController::startFade() {
    a = 1;
    fadingOut = true;
    // One fade at a time: a page change during a fade starts it again from full opacity.
    if (fade_) stopRoutine(fade_);
    fade_ = startRoutine(fadeStep());
}

Routine ComicsController::fadeStep() {
    for (;;) {
        co_await wait(kFadeStepSeconds);
        float change = 0;
        if (fadingOut) {
            if (a > kFadeSwitchAt) {
                change = -kFadeOutStep;
            } else {
                fadingOut = false;
                // The new page starts unzoomed. The scale is set directly as well as through the
                // slider, because zoomSlider stays empty until ZoomSlider has run once.
                if (Image* page = comicPage.get()) page->node().setLocalScale({1, 1, 1});
                if (Slider* s = zoomSlider.get()) s->setValue(0);
                showPage(currentPage);
                change = kFadeInStep;
            }
            a += change;
        } else {
            if (a >= 1) break;
            a += kFadeInStep;
        }
        setPageOpacity(a);
    }
    a = 1;
    setPageOpacity(1);
    // Forgets the finished routine, so that the next startFade or ShowComicPage does not try to
    // stop it.
    fade_ = {};
}

// Page and words get the same opacity, so they fade as one picture. Clamping matters because the
// steps can run slightly past 0 or 1.
void ComicsController::setPageOpacity(float alpha) {
    Color c{1, 1, 1, clamp01(alpha)};
    if (Image* page = comicPage.get()) page->color = c;
    if (ButtonTranslator* words = comicpText.get())
        if (Image* img = words->get<Image>()) img->color = c;
}

// Leaves the comic for the level menu that tapped prepared.
void ComicsController::Play() {
    rescheduleOverlay();
    setUp(ComicPopup, "up", false);
    setUp(ComicPages, "up", false);
    // Control of the map's buttons passes from this flag to the level menu's own hideButtons, set
    // at the end.
    hideButtons = false;
    LoadLevel* load = LoadLevel::instance;
    if (!load) {
        log::error("ComicsController: Play with no level menu on the map; nothing opens");
        // With no level menu to bring the buttons back later, they are returned here; otherwise
        // the map would stay without them.
        ShowButtons();
        return;
    }
    if (isBoss) load->loadBossLevelMenu(stateHandler ? stateHandler->Boss : nullptr);
    else load->loadLevelMenu();
    // The level menu keeps the map's buttons away until its own Back, as after a level tap.
    if (Node* n = load->buttonsToHide.get()) n->setActive(false);
    load->hideButtons = true;
}

void ComicsController::BackToMap() {
    cancelInvoke("HideOverelay");
    setUp(ComicPages, "up", false);
    setUp(ComicPopup, "up", false);
    // The zoom is reset only after a delay, so the page does not jump in size at the moment the
    // viewer starts to close.
    invoke("zoomOut", kZoomOutDelay);
    invoke("ShowButtons", kShowButtonsDelay);
}

// Works as a toggle. The old countdown is cancelled first so it cannot cut short a fresh showing,
// and a new one starts only when the overlay was just switched on.
void ComicsController::ShowOverlayButtons() {
    cancelInvoke("HideOverelay");
    Animator* overlay = overlayButtons.get();
    if (!overlay) return;
    bool wasShown = overlay->getBool("show");
    overlay->setBool("show", !wasShown);
    if (!wasShown) invoke("HideOverelay", overlayDuration);
}

void ComicsController::HideOverelay() { setUp(overlayButtons, "show", false); }

// Goes back to the popup, not to the map, so hideButtons stays set and the map's buttons remain
// hidden.
void ComicsController::CloseComicPage() {
    cancelInvoke("HideOverelay");
    setUp(ComicPopup, "up", true);
    setUp(ComicPages, "up", false);
    invoke("zoomOut", kZoomOutDelay);
}

void ComicsController::zoomOut() {
    if (Slider* s = zoomSlider.get()) s->setValue(0);
}

void ComicsController::ZoomSlider(Slider* slider) {
    if (!slider) return;
    // Remembered so that zoomOut and fadeStep can put the slider back to 0.
    zoomSlider = slider;
    float value = slider->normalizedValue();
    if (Image* fill = zoomSliderFill.get()) fill->setFillAmount(value);
    // With the default maxZoom of 0.85262, a half-way slider gives a scale of 1.42631 and a full
    // one 1.85262.
    float scale = 1 + maxZoom * value;
    if (Image* page = comicPage.get()) page->node().setLocalScale({scale, scale, 1});
}

namespace {
const Registrar<ComicsController> kRegister("ComicsController", [](TypeBuilder<ComicsController>& t) {
    t.field("comics", &ComicsController::comics);
    t.field("ComicPopup", &ComicsController::ComicPopup);
    t.field("ComicPages", &ComicsController::ComicPages);
    t.field("overlayButtons", &ComicsController::overlayButtons);
    t.field("comicPage", &ComicsController::comicPage);
    t.field("titleText", &ComicsController::titleText);
    t.field("nextButton", &ComicsController::nextButton);
    t.field("prevButton", &ComicsController::prevButton);
    t.field("playButton", &ComicsController::playButton);
    t.field("mapButton", &ComicsController::mapButton);
    t.field("buttonstoHide", &ComicsController::buttonstoHide);
    t.field("zoomSliderFill", &ComicsController::zoomSliderFill);
    t.field("overlayDuration", &ComicsController::overlayDuration).range(0, 3600);
    t.field("maxZoom", &ComicsController::maxZoom).range(0, 10);
    t.op("AddListeners", &ComicsController::AddListeners);
    t.op("HideComicPopup", &ComicsController::HideComicPopup);
    t.op("ShowButtons", &ComicsController::ShowButtons);
    t.op("ShowComicPage", &ComicsController::ShowComicPage);
    t.op("ShowNextPage", &ComicsController::ShowNextPage);
    t.op("ShowPrevPage", &ComicsController::ShowPrevPage);
    t.op("BackToMap", &ComicsController::BackToMap);
    t.op("ShowOverlayButtons", &ComicsController::ShowOverlayButtons);
    t.op("HideOverelay", &ComicsController::HideOverelay);
    t.op("CloseComicPage", &ComicsController::CloseComicPage);
    t.op("zoomOut", &ComicsController::zoomOut);
    // Content passes the slider's own path.
    t.opFn("ZoomSlider", [](ComicsController& self, const OpArg& arg) {
        // An argument that is not a string, an unknown path and a node without a slider all end as
        // a null slider: it is logged, and ZoomSlider returns without changing the zoom.
        const std::string* p = std::get_if<std::string>(&arg);
        Node* n = p ? self.engine().find(*p, true) : nullptr;
        Slider* s = n ? n->get<Slider>() : nullptr;
        if (!s) log::error("ComicsController.ZoomSlider: no slider at '" + (p ? log::excerpt(*p) : std::string("(no path)")) + "'");
        self.ZoomSlider(s);
    });
});
}  // namespace
