// The world map's areas, on the map picture. Areas open one after another; each needs a total
// of earned stars (yellow, or blue for a target with the word blue). The saved "unlockedAreas"
// (0 to 5) decides which level and comic buttons may show at all, which shading the map
// picture has, and which area's unlock panel is up.
//
// The map picture's animation has the trigger "fade": it fades the picture out over the
// mock-up beneath (showing the map after the unlock) and calls fadeDone() at its end.
// Each unlock panel has an animation with the booleans "up" and "down" and the trigger
// "moveUp", a Text (progress towards the target), a child "UnlockTarget" with an Image (the
// star kind) and a Button whose object carries the translated unlock picture.
#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/GameComponent.h"
#include "platform/interface/Image.h"
#include "platform/render/Sprite.h"

class MapLockController : public eng::Component {
public:
    static MapLockController* instance;
    // The next area's target is reached (the unlock button's picture reads it).
    static bool unlockable;

    // ---- content fields ------------------------------------------------------------------
    eng::Handle<eng::Node> levels;  // the parent of every level button
    eng::Handle<eng::Node> comics;  // the parent of every comic button
    // A designer's switch: use userStars / userBlueStars instead of the saved totals, and
    // forget the unlocked areas when the game quits.
    bool test = false;
    int userStars = 0, userBlueStars = 0;
    eng::Handle<eng::Image> mockUp;  // beneath the map picture: the map after the next unlock
    // Targets: a number, optionally with the word blue ("12", "Blue 3"); only digits count.
    std::string area1Target, area2Target, area3Target, area4Target, area5Target;
    // x: the first and y: the last level number of each area.
    eng::Vec2 area1Levels, area2Levels, area3Levels, area4Levels, area5Levels;
    // Shadow K is the map while K - 1 areas are open (area K is next); map: every area open.
    const eng::Sprite *shadow1 = nullptr, *shadow2 = nullptr, *shadow3 = nullptr, *shadow4 = nullptr, *shadow5 = nullptr;
    eng::Handle<eng::Node> area1UnlockMenu, area2UnlockMenu, area3UnlockMenu, area4UnlockMenu, area5UnlockMenu;
    const eng::Sprite* map = nullptr;
    eng::Handle<eng::ParticleSystem> clouds, VolcanoSmoke;

    // ---- run-time state ------------------------------------------------------------------
    bool once = false;  // the map picture was set up
    std::string prefsKey = "unlockedAreas";
    eng::Handle<eng::Image> m_Image;
    const eng::Sprite* current = nullptr;
    const eng::Sprite* next = nullptr;
    bool isUnlock = false;

    // The saved number of open areas (0 to 5).
    int unlockedAreas() const;
    // The highest level number whose button may show: the last level of the last open area,
    // or the first level of area 1 less one while none is open.
    int unlockedLevels() const;

    // Shades the map for the open areas and raises the next area's panel.
    void MarkArea();
    void HandleArea(const eng::Sprite* m_Sprite, eng::Node* currentMenu, const std::string& currentTarget, const eng::Sprite* mockImage);
    void UnlockMap();
    // The unlock button of a panel: opens the next area.
    void UnlockArea(eng::Animator* currentMenu);
    // Every level and comic button computes its state again; tap handlers attached again.
    void unlockLevels();
    // The closing event of the "fade" animation.
    void fadeDone();

    // A target's needed number (only its digits), and whether it counts blue stars.
    static int TargetNumber(const std::string& target);
    static bool TargetIsBlue(const std::string& target);

    void onCreate() override;
    void onDestroy() override;
    void onApplicationQuit() override;

private:
    void showPictures();
    void setSortingOrders(int canvasOrder, int cloudsOrder, int smokeOrder);
    void showPanelsStillSliding(eng::Node* keep);
    eng::Node* menu(int area) const;
};
