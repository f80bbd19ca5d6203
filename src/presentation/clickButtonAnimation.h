// Press feedback of an interface button: it shrinks to 0.9 while pressed and clicks
// ("Sounds/menu-click" on the main camera's source) when released over or off it, unless the
// listener is paused (sound effects off) or the button is the sound switch (an object name
// containing "sound", which plays its own click). Sliding off cancels the click.
// Nothing happens while this component is disabled or the button is not interactable.
//
// The engine hands pointer events straight to the components of the pressed object, so the
// three handlers are this component's own pointer hooks.
#pragma once
#include "platform/interface/Button.h"
#include "platform/core/GameComponent.h"
#include "platform/interface/PointerHandler.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"

class clickButtonAnimation : public eng::Component, public eng::PointerHandler {
public:
    // A press is under way (tests and the sound switch read it).
    bool pressed() const { return click; }

    unsigned pointerKinds() const override { return eng::kPointerDown | eng::kPointerUp | eng::kPointerExit; }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onPointerExit(const eng::PointerEvent& e) override;
    void onStart() override;
    void onApplicationPause(bool paused) override;

private:
    bool answers() const;
    void setScale(float s);

    eng::Handle<eng::Button> mButton;
    eng::Handle<eng::SoundSource> asource;
    eng::SoundClip* clicksound = nullptr;
    bool isSound = false;
    bool click = false;
};
