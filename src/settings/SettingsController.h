// The settings panel: the music and sound switches, the language and credits panels it leads
// to, and six buttons that open the game's own web pages. It opens from the cover, the world
// map and the in-level pause panel; each panel slides in and out by its boolean "up".
//
// Panels: closed -> settings open (the pause panel, if any, slid out; buttonsToHide hidden)
// -> credits or language open (settings slid out) -> back to settings -> closed (the pause
// panel back at once, the hidden buttons 0.5 s later).
#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameComponent.h"
#include "localization/ButtonTranslator.h"

class SettingsController : public eng::Component {
public:
    // ---- content fields ------------------------------------------------------------------
    eng::Handle<eng::Animator> settingsPanel;
    eng::Handle<eng::Animator> languagePanel;
    eng::Handle<eng::Animator> creditsPanel;
    eng::Handle<ButtonTranslator> musicButton;  // its picture shows the switch
    eng::Handle<ButtonTranslator> soundButton;
    eng::Handle<eng::Node> buttonsToHide;       // hidden while the panel is open; may be empty
    std::string WebsiteUrl, CreatorUrl, FbUrl, InstagramUrl, TwitterUrl, YoutubeUrl;

    // ---- operations (buttons) ------------------------------------------------------------
    void OpenSettingsPanel();
    void CloseSettingsPanel();
    void ShowButtons();
    void OpenCreditsPanel();
    void CloseCreditsPanel();
    void OpenLanguagePanel();
    void CloseLanguagePanel();
    // Flip the saved switch, show it on its button, and apply it to every music object now.
    // Turning sound on plays the menu click; turning it off plays nothing.
    void SoundToggle();
    void MusicToggle();
    void FbButton();
    void InstagramButton();
    void TwitterButton();
    void YoutubeButton();
    void WebsiteButton();
    void CreatorButton();

private:
    eng::Routine showButtonsLater();
    static void setUp(eng::Animator* panel, bool up);
    void setPauseMenuUp(bool up);
};
