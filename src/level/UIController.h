// The level's interface (also on non-gameplay scenes such as the world map): pause and resume,
// restart, back to the map, the how-to-play panel, scene changes behind the transition
// screen, and the gameplay buttons going dead on death and live again on respawn.
//
// Pause is the global time scale 0. The pause panel and the transition screen animate in real
// time; while paused or on the level-clear screen every sound but the main camera's (which
// ignores the listener volume) is silenced.
#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameComponent.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"

class UIController : public eng::Component {
public:
    static UIController* instance;
    // The pause or result panel slides out ("down") before a scene change. Copied from the
    // scene's values on the world map; read by the level clear and the level menu.
    static bool disappear;
    static bool ldisappear;

    // ---- content fields, with their defaults ----------------------------------------------
    bool disappearMenu = false;
    bool disappearLoadLevel = false;
    eng::Handle<eng::Node> gameplayPanel;     // the on-screen gameplay buttons; may be empty
    eng::Handle<eng::Node> pauseMenu;         // MenuScaler and an Animator with "up"/"down"; may be empty
    eng::Handle<eng::Node> TransitionScreen;  // Animator with "transition" and "open"; may be empty
    bool pause = false;
    bool levelClear = false;                  // set by the level-clear screen
    eng::Handle<eng::Animator> animPauseMenu; // the pause panel's Animator, taken at start
    eng::Handle<eng::Animator> howtoMenu;     // bool "up"; holds a scroll view
    bool isNotGamePlay = false;               // the scene is not a level (map, menus)
    float pauseScale = 0.34f;                 // match handed to the pause panel's MenuScaler
    eng::Handle<eng::SoundSource> asource;    // the main camera's source
    eng::SoundClip* transitionOpensound = nullptr;
    eng::SoundClip* transitionClosesound = nullptr;
    std::string scene;                        // the scene to load after the transition

    // ---- operations (buttons, the level manager) ------------------------------------------
    // Time scale 0, the shield drum held, the pause panel up.
    void Pause();
    // Pause panel down; the game goes on once the panel's first child has shrunk to nothing.
    void Resume();
    // Freezes every body and closes the transition screen onto this scene / the map; the scene
    // loads when the closing animation ends.
    void Restart();
    void Map();
    void LoadSceneTransition(const std::string& sceneName);
    // Loads at once, without the transition screen.
    void restartLevel();
    void LoadSceneDirect(const std::string& sceneName);
    void DirectMap();
    void Settings();
    // Closes the game (the cover's Quit button on a desktop), as closing its window does.
    void Quit();
    void OpenHowTo();
    void Scroll();
    void CloseHowTo();
    // The gameplay buttons stop answering (death) or answer again (respawn).
    void death();
    void respawn();
    // Freezes the position and rotation of every physics body in the scene.
    void StopPhysics();

    void onStart() override;
    void onFrame() override;
    // Going to the background during play pauses as the Pause button does; coming back leaves
    // the game paused for the player to resume.
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    eng::Routine scrollRoutine();
    eng::Routine resumeRoutine();
    eng::Routine openRoutine();
    void closeTransition();
    void setPanelBool(const char* name, bool value);
    void setGameplayButtons(bool live);
    void scalePauseMenu(float match);
    static void pauseShieldDrum(bool paused);
    eng::RoutineId resuming_;
};
