/*
 * Gives a button its press feedback through pointer handlers that share `click`. A press sets it,
 * an exit or an application pause clears it, and a release acts only if it is still set. onStart
 * finds the button, the sound source and the clip that the handlers use.
 */
#include "presentation/clickButtonAnimation.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/audio/Audio.h"

using namespace eng;

namespace {
constexpr float kPressedScale = 0.9f;
const char* kClickSound = "Sounds/menu-click";
}  // namespace

void clickButtonAnimation::onStart() {
    std::string lower = node().name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values.
    // Lowering the copy lets "BtnSound" match as well as "sound".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    isSound = lower.find("sound") != std::string::npos;
    mButton = get<Button>();
    if (!mButton) log::error("clickButtonAnimation on '" + node().path() + "': no Button on its object; it gives no feedback");
    if (Node* cam = engine().findWithTag("MainCamera")) asource = cam->get<SoundSource>();
    // This source belongs to the camera's object, so the setting holds for whatever else plays
    // through it.
    if (SoundSource* s = asource.get()) s->ignoreListenerVolume = true;
    clicksound = engine().resources().load<SoundClip>(kClickSound);
}

// Asked again on each event, since the enabled state and `interactable` can change after onStart.
// A missing Button answers false.
bool clickButtonAnimation::answers() const {
    const Button* b = mButton.get();
    return isActiveAndEnabled() && b && b->interactable;
}

void clickButtonAnimation::setScale(float s) { node().setLocalScale(Vec3{s, s, s}); }

void clickButtonAnimation::onPointerDown(const PointerEvent&) {
    if (!answers()) return;
    click = true;
    setScale(kPressedScale);
}

void clickButtonAnimation::onPointerUp(const PointerEvent&) {
    if (!answers() || !click) return;
    click = false;
    setScale(1);
    Audio* audio = Engine::current().service<Audio>();
    // BackgroundMusic::UpdateSounds pauses the listener when the saved sound switch is 0.
    bool soundOff = audio && audio->listenerPaused();
    SoundSource* s = asource.get();
    if (!soundOff && !isSound && s && clicksound) s->playOneShot(clicksound);
}

void clickButtonAnimation::onPointerExit(const PointerEvent&) {
    if (!answers()) return;
    click = false;
    setScale(1);
}

void clickButtonAnimation::onApplicationPause(bool paused) {
    if (paused) click = false;
}

namespace {
const eng::Registrar<clickButtonAnimation> kRegister("clickButtonAnimation", nullptr);
}  // namespace
