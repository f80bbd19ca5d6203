// The level menu of the world map, and how a level is named everywhere.
//
// A level N has the map button "Level-N" (also its comic button), the scene "LevelN", the
// loaded-level name "Level N" (one space) and the level key "LevelN", prefix of its saved keys.
//
// LoadLevel sits on the object whose descendant buttons are exactly the level buttons. A tap on
// an open level opens the level menu (stars, best time, reward time) or, for a boss level, the
// boss menu (picture and name); Play closes the transition screen onto the level's scene.
#pragma once
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/GameComponent.h"
#include "platform/interface/Button.h"
#include "platform/interface/Image.h"
#include "platform/interface/Text.h"
#include "platform/render/Sprite.h"

class LoadLevel : public eng::Component {
public:
    // "Level N" of the level being played (one space), and the reward time text MM:SS:hh of
    // the level last opened in the menu ("Not Added" for a level without one). Both survive
    // scene loads; empty until the level menu sets them.
    static std::string LoadedLevelName;
    static std::string RewardTime;
    static LoadLevel* instance;

    // ---- content fields ------------------------------------------------------------------
    eng::Handle<eng::Animator> loadLevelPopUP, bossLevelPopUP;  // bool "up" shows each
    eng::Handle<eng::Text> levelLabel, BestTimeText, RewardTimeText;
    eng::Handle<eng::Node> TransitionScreen;
    const eng::Sprite* StarFullBig = nullptr;   // "Levels/Star-Full-Big", loaded when created
    const eng::Sprite* StarEmptyBig = nullptr;  // "Levels/Star-Empty-Big"
    eng::Handle<eng::Image> star1, star2, star3;
    eng::Handle<eng::Text> bossName;
    eng::Handle<eng::Image> bossImage;
    eng::Handle<eng::Node> buttonsToHide;  // the map's other buttons, hidden while a menu is up

    // ---- run-time state ------------------------------------------------------------------
    std::vector<eng::Handle<eng::Button>> levels;  // the active level buttons below this object
    std::string levelName;                         // the map button name last tapped ("Level-3")
    std::string prefsKey;                          // its level key ("Level3")
    int stars = 0;
    bool hideButtons = false;

    // Attaches the tap handler to every active level button again (after an area unlock).
    void AddListeners();
    // Opens the level menu for levelName / prefsKey (the comic viewer sets them first).
    void loadLevelMenu();
    // Opens the boss menu with the boss's picture; its name is the picture's name lower-cased,
    // looked up in the language table.
    void loadBossLevelMenu(const eng::Sprite* Boss);
    // The menus' Play button (passing itself): closes the transition onto the level's scene.
    // A level whose scene is not in the scene list is refused with an error line.
    void PlayLevel(eng::Button* play);
    // The menus' Back button: both menus down, the map's buttons back after 0.5 s.
    void Back();
    void ShowButtons();
    // What a tap on a level button does (the handler AddListeners attaches).
    void tapped(eng::Node* button);

    // The loaded-level name of a level scene ("Level12" -> "Level 12"); empty when the name
    // is not the word Level followed by a number.
    static std::string LoadedNameForScene(const std::string& sceneName);
    // Splits a loaded-level name "Level 12" into "Level" and 12; false when it is not that form.
    static bool SplitLoadedName(const std::string& loadedName, std::string& word, int& number);
    // The number of a map button name ("Level-12" -> 12) or a level key ("Level12" -> 12);
    // false when the name is not that form.
    static bool ButtonNumber(const std::string& buttonName, int& number);
    static bool KeyNumber(const std::string& levelKey, int& number);
    // Whether the scene of level N is in the scene list (built levels only can be played).
    static bool LevelBuilt(const eng::Engine& engine, int number);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    eng::Routine openingTransition();
    eng::Routine TransitionAnimation();
    void playSound(const char* path);
    eng::SoundSource* cameraSource() const;
};
