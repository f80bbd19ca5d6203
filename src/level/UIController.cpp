/*
 * Drives a scene's interface from a few flags that the operations set and onFrame turns into panel
 * visibility and listener volume. Pausing sets its flag at once, but resuming clears it only after
 * a routine has seen the panel close. Scene changes freeze the bodies, store the target in scene,
 * and hand it to monitorDone while the transition screen closes. Because the time scale can be 0
 * during all of this, panel waits and the transition run on real time. The next scene's onStart
 * puts the time scale back to 1.
 */
#include "level/UIController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "level/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Body.h"
#include "platform/interface/Button.h"
#include "platform/input/Input.h"
#include "platform/interface/ScrollRect.h"
#include "platform/input/TouchButton.h"
#include "presentation/MenuScaler.h"
#include "presentation/monitorDone.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;

UIController* UIController::instance = nullptr;
bool UIController::disappear = false;
bool UIController::ldisappear = false;

namespace {
const char* kOpenSound = "Sounds/transition-open";
const char* kCloseSound = "Sounds/transition-close";
const char* kMapScene = "Map";
constexpr float kScrollDelay = 0.1f;  // real seconds after opening the how-to panel

// The saved sound-effects switch (1 on, 0 off), read when it is needed.
int savedSoundOn() { return state::PreferenceStore::GetInt(state::SavedKeys::kSoundOn, state::SavedKeys::kSoundOnDefault); }

void setListenerPaused(bool paused) {
    if (Audio* a = Engine::current().service<Audio>()) a->setListenerPaused(paused);
}
void setListenerVolume(float v) {
    if (Audio* a = Engine::current().service<Audio>()) a->setListenerVolume(v);
}
}  // namespace

void UIController::onStart() {
    instance = this;
    // Only the map scene writes these statics; a level started from it sees the values the map
    // left behind.
    if (Scene* s = engine().activeScene(); s && s->name() == kMapScene) {
        disappear = disappearMenu;
        ldisappear = disappearLoadLevel;
    }
    if (Node* cam = engine().findWithTag("MainCamera")) asource = cam->get<SoundSource>();
    // Lets the transition sounds be heard even while onFrame holds the listener volume at 0.
    if (SoundSource* s = asource.get()) s->ignoreListenerVolume = true;
    transitionOpensound = engine().resources().load<SoundClip>(kOpenSound);
    transitionClosesound = engine().resources().load<SoundClip>(kCloseSound);
    if (Node* screen = TransitionScreen.get()) {
        // monitorDone is what receives the scene name in closeTransition, so a screen set up
        // without one gets it here.
        if (!screen->get<monitorDone>()) screen->add<monitorDone>();
        // Restart and Map stop game time before closing the screen; on scaled time its animation
        // would never advance.
        if (Animator* a = screen->get<Animator>()) a->updateMode = AnimatorUpdateMode::UnscaledTime;
    }
    // The previous scene may have been left at time scale 0, by Restart or Map for example.
    engine().time().setTimeScale(1);
    if (Node* panel = pauseMenu.get()) animPauseMenu = panel->get<Animator>();
    // Only scenes that are not levels play the opening here; in a level this method leaves the
    // screen as it is.
    if (isNotGamePlay && TransitionScreen) {
        TransitionScreen->setActive(true);
        startRoutine(openRoutine());
    }
}

Routine UIController::openRoutine() {
    co_await endOfFrame();
    if (Node* screen = TransitionScreen.get())
        if (Animator* a = screen->get<Animator>()) a->setBool("open", true);
    if (SoundSource* s = asource.get(); s && transitionOpensound) s->playOneShot(transitionOpensound);
}

void UIController::onFrame() {
    // While paused the same control resumes: the pause panel's Resume is its back button, which
    // the menus press on it (and on whatever panel is open over it first).
    if (Input* in = Engine::current().service<Input>(); in && in->getButtonDown("Pause") && !pause) Pause();
    // Worked out anew each frame, so code that sets pause or levelClear need not touch the panel
    // or the volume. The activeSelf test limits setActive to real changes.
    bool hidden = pause || levelClear;
    if (Node* panel = gameplayPanel.get(); panel && panel->activeSelf() == hidden) panel->setActive(!hidden);
    // On maps and menus the listener volume is left to whoever set it.
    if (!isNotGamePlay) setListenerVolume(hidden ? 0.0f : 1.0f);
}

void UIController::onDestroy() {
    // A newer controller may already have registered itself; its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

// ---- pause ------------------------------------------------------------------------------------

void UIController::scalePauseMenu(float match) {
    if (Node* panel = pauseMenu.get())
        if (MenuScaler* m = panel->get<MenuScaler>()) m->Scale(match);
}

// The drum belongs to the hero and is held and continued where it was. Without a hero, or a hero
// without that source, nothing happens.
void UIController::pauseShieldDrum(bool paused) {
    PlayerController* hero = PlayerController::instance;
    SoundSource* drum = hero ? hero->shieldAudio() : nullptr;
    if (!drum) return;
    if (paused) drum->pause();
    else drum->unPause();
}

void UIController::setPanelBool(const char* name, bool value) {
    if (Animator* a = animPauseMenu.get()) a->setBool(name, value);
}

void UIController::Pause() {
    scalePauseMenu(pauseScale);
    engine().time().setTimeScale(0);
    pauseShieldDrum(true);
    pause = true;
    setPanelBool("up", true);
}

// Ignores the return to the foreground, scenes that are not levels, the level-clear screen and a
// game already paused.
void UIController::onApplicationPause(bool paused) {
    if (!paused || isNotGamePlay || levelClear || pause) return;
    // Time already stands still (results, a scene change under way): nothing runs on.
    if (engine().time().timeScale() == 0 || !engine().pendingSceneLoad().empty()) return;
    // Without a pause panel the player would have no way to resume, so the game is not stopped.
    if (!pauseMenu) return;
    Pause();
}

void UIController::Resume() {
    // A second press while the panel is closing replaces the waiting routine, so only one of them
    // restarts the game.
    if (isRunning(resuming_)) stopRoutine(resuming_);
    resuming_ = startRoutine(resumeRoutine());
    setPanelBool("up", false);
    // Applies the saved switch again: a stored 0 pauses the listener, any other value lets it run.
    setListenerPaused(savedSoundOn() == 0);
}

// pause stays true during the wait, so the Pause button is ignored and the sound stays off until
// the panel is gone.
Routine UIController::resumeRoutine() {
    // The panel's closing animation (real time) ends with its first child shrunk to nothing.
    Handle<Node> panel = pauseMenu;
    // The handle is captured by value and looked up on every check. A panel that has been
    // destroyed or has no children ends the wait at once, so the game cannot stay stopped for lack
    // of one.
    co_await waitUntil([panel] {
        Node* p = panel.get();
        if (!p || p->childCount() == 0) return true;
        Vec3 s = p->child(0)->localScale();
        // The squared length is 0 only when all three scale components are 0.
        return s.x * s.x + s.y * s.y + s.z * s.z == 0;
    });
    scalePauseMenu(1);
    pause = false;
    engine().time().setTimeScale(1);
    pauseShieldDrum(false);
}

// ---- scene changes ----------------------------------------------------------------------------

void UIController::closeTransition() {
    if (Node* screen = TransitionScreen.get())
        if (Animator* a = screen->get<Animator>()) a->setTrigger("transition");
    if (SoundSource* s = asource.get(); s && transitionClosesound) s->playOneShot(transitionClosesound);
    monitorDone::scenetoLoad = scene;
}

// Reloads the active scene by name. Time is stopped and the bodies are frozen before the screen
// starts to close, so play does not go on behind it.
void UIController::Restart() {
    engine().time().setTimeScale(0);
    StopPhysics();
    if (disappear) setPanelBool("down", true);
    if (Scene* s = engine().activeScene()) scene = s->name();
    closeTransition();
    setListenerPaused(savedSoundOn() == 0);
    if (!isNotGamePlay) setListenerVolume(1);
}

void UIController::Map() {
    engine().time().setTimeScale(0);
    StopPhysics();
    scene = kMapScene;
    if (disappear) setPanelBool("down", true);
    setListenerPaused(savedSoundOn() == 0);
    closeTransition();
}

// Unlike Restart and Map, this lets game time run and clears pause, so scripts on scaled time keep
// going behind the closing screen while the bodies are held. An empty name is refused before
// anything has been changed.
void UIController::LoadSceneTransition(const std::string& sceneName) {
    if (sceneName.empty()) {
        log::error("UIController.LoadSceneTransition on '" + node().path() + "': no scene named; staying here");
        return;
    }
    engine().time().setTimeScale(1);
    pause = false;
    StopPhysics();
    scene = sceneName;
    closeTransition();
}

// Loads whatever scene currently holds, which is the active level only if Restart or the content
// put it there.
void UIController::restartLevel() { engine().loadScene(scene); }
void UIController::LoadSceneDirect(const std::string& sceneName) { engine().loadScene(sceneName); }
void UIController::DirectMap() { engine().loadScene(kMapScene); }

// Nothing here lifts the constraints again, so this suits a scene that is about to be replaced.
void UIController::StopPhysics() {
    for (Body* b : engine().findAll<Body>(true)) b->setConstraints(BodyConstraints::FreezeAll);
}

// ---- panels and buttons -----------------------------------------------------------------------

void UIController::Settings() { log::info("Setting Menu"); }

void UIController::Quit() {
    log::info("quit from the menu");
    engine().requestQuit();
}

void UIController::OpenHowTo() {
    if (Animator* a = howtoMenu.get()) a->setBool("up", true);
    // The panel opens from the pause panel, with the game stopped: the wait runs on real time.
    startRoutine(scrollRoutine());
}

// Waits a moment after the panel starts to open before moving its view.
Routine UIController::scrollRoutine() {
    co_await waitReal(kScrollDelay);
    Scroll();
}

void UIController::Scroll() {
    Animator* a = howtoMenu.get();
    if (!a) return;
    // Position 1 is the top of the content, so the panel starts at its first lines.
    if (ScrollRect* view = a->node().getInChildren<ScrollRect>(true)) view->setVerticalNormalizedPosition(1);
}

void UIController::CloseHowTo() {
    if (Animator* a = howtoMenu.get()) a->setBool("up", false);
}

// Used by death and respawn. Buttons stay visible but stop answering; a scene without a gameplay
// panel is skipped.
void UIController::setGameplayButtons(bool live) {
    Node* panel = gameplayPanel.get();
    if (!panel) return;
    for (Button* b : panel->getAllInChildren<Button>(true)) b->interactable = live;
    // Touch controls have no interactable flag: a dead one is a disabled one (which also lets
    // go of whatever it held).
    for (TouchButton* t : panel->getAllInChildren<TouchButton>(true)) t->setEnabled(live);
}

void UIController::death() { setGameplayButtons(false); }
void UIController::respawn() { setGameplayButtons(true); }

namespace {
// The camera source, the pause animator and the two sounds are not listed because onStart finds
// them itself.
const eng::Registrar<UIController> kRegister("UIController", [](eng::TypeBuilder<UIController>& t) {
    t.field("disappearMenu", &UIController::disappearMenu);
    t.field("disappearLoadLevel", &UIController::disappearLoadLevel);
    t.field("gameplayPanel", &UIController::gameplayPanel);
    t.field("pauseMenu", &UIController::pauseMenu);
    t.field("TransitionScreen", &UIController::TransitionScreen);
    t.field("pause", &UIController::pause);
    t.field("levelClear", &UIController::levelClear);
    t.field("howtoMenu", &UIController::howtoMenu);
    t.field("isNotGamePlay", &UIController::isNotGamePlay);
    t.field("pauseScale", &UIController::pauseScale);
    t.field("scene", &UIController::scene);
    t.op("Pause", &UIController::Pause);
    t.op("Resume", &UIController::Resume);
    t.op("Restart", &UIController::Restart);
    t.op("restartLevel", &UIController::restartLevel);
    t.op("Settings", &UIController::Settings);
    t.op("Quit", &UIController::Quit);
    t.op("Map", &UIController::Map);
    t.op("LoadSceneTransition", &UIController::LoadSceneTransition);
    t.op("LoadSceneDirect", &UIController::LoadSceneDirect);
    t.op("DirectMap", &UIController::DirectMap);
    t.op("OpenHowTo", &UIController::OpenHowTo);
    t.op("Scroll", &UIController::Scroll);
    t.op("CloseHowTo", &UIController::CloseHowTo);
    t.op("death", &UIController::death);
    t.op("respawn", &UIController::respawn);
    t.op("StopPhysics", &UIController::StopPhysics);
});
}  // namespace
