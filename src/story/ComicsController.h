// The story comics of the world map. A tap on an open comic button opens a small popup with
// the comic's title; its open button shows the page viewer: one page at a time with a
// cross-fade, a zoom slider, and an overlay of buttons that hides itself after a while and
// comes back on a tap of the page. The last page offers play (the level menu of the level the
// comic leads into, or its boss menu), or the map for the ending and for a comic whose area is
// not open yet. The words of a page are a picture of their own per language, laid over it.
#pragma once
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/GameComponent.h"
#include "platform/interface/Button.h"
#include "platform/interface/Image.h"
#include "platform/interface/Slider.h"
#include "platform/interface/Text.h"
#include "platform/render/Sprite.h"

class ButtonTranslator;
class ComicStateHandler;

class ComicsController : public eng::Component {
public:
    static ComicsController* instance;

    // ---- content fields ------------------------------------------------------------------
    eng::Handle<eng::Node> comics;               // the parent of the comic buttons
    eng::Handle<eng::Animator> ComicPopup;       // the title popup, bool "up"
    eng::Handle<eng::Animator> ComicPages;       // the page viewer, bool "up"; carries a MenuScaler
    eng::Handle<eng::Animator> overlayButtons;   // the viewer's buttons, bool "show"
    eng::Handle<eng::Image> comicPage;           // the page; a child holds the words (ButtonTranslator)
    eng::Handle<eng::Text> titleText;            // the popup's title
    eng::Handle<eng::Button> nextButton, prevButton, playButton, mapButton;
    eng::Handle<eng::Node> buttonstoHide;        // the map's other buttons, hidden while a comic is open
    eng::Handle<eng::Image> zoomSliderFill;
    float overlayDuration = 5;                   // seconds until the overlay hides itself
    float maxZoom = 0.85262f;                    // extra page scale at full zoom

    // ---- run-time state ------------------------------------------------------------------
    std::vector<const eng::Sprite*> comicImages;  // the pages of the open comic
    std::string comicLevel;                       // the tapped button's name, Level-N
    std::string comicTitle;                       // language key of its title
    eng::Handle<eng::SoundSource> asource;
    eng::SoundClip* clicksound = nullptr;
    eng::Handle<ButtonTranslator> comicpText;     // the words over the page
    bool hideButtons = false;
    bool isBoss = false;
    eng::Handle<ComicStateHandler> stateHandler;
    bool lockedPlay = false;                      // its area is not open yet: no play
    int currentPage = 0;
    bool fadingOut = false;
    float a = 1;                                  // the page's opacity in the cross-fade
    eng::Handle<eng::Slider> zoomSlider;          // known after its first change

    // Attaches the tap handler to every active comic button again.
    void AddListeners();
    // What a tap on a comic button does.
    void tapped(eng::Node* button);

    void HideComicPopup();
    void ShowButtons();
    void ShowComicPage();
    void ShowNextPage();
    void ShowPrevPage();
    void Play();
    // The map button: closes the viewer and the popup and gives the map back.
    void BackToMap();
    void ShowOverlayButtons();
    void HideOverelay();
    void CloseComicPage();
    void zoomOut();
    void ZoomSlider(eng::Slider* slider);

    // The object name that makes the words' ButtonTranslator show page p's words:
    // "Comic-" + the page picture's name + "_Text" (so TransltableUIs/<language>/Comic/<name>_Text).
    static std::string TextObjectName(const eng::Sprite* page);
    // The comic that closes the story: it never offers play.
    static constexpr const char* kFinalComic = "Level-27";

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    eng::Routine fadeStep();
    void startFade();
    void showPage(int p);
    void setPageOpacity(float alpha);
    void showLastPageButtons();
    void rescheduleOverlay();
    void playClick();
    bool playOffered() const;
    eng::RoutineId fade_{};
};
