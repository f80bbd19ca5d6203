// The end of a level, on the results overlay. Three ways in: the finish (Cleared), the secret
// blue-star exit (ClearedBlueStar) and a beaten boss (ClearedBossLevel). The first to come
// stops the level clock; later calls do nothing, so a level ends once.
//
// A normal clear takes one second off the time per coin, awards 3 stars within the level's
// reward time, 2 within 20 s more, else 1, keeps the best stars (and "totalStars") and the
// best time, opens the next level, and counts the shown time down to the final time.
// The overlay's children: 1 the results panel (normal and boss clears), 2 the blue-star panel.
#pragma once
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/GameComponent.h"
#include "platform/interface/Image.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Sprite.h"
#include "state/PreferenceStore.h"
#include "platform/interface/Text.h"

class BackgroundMusic;

class LevelClear : public eng::Component {
public:
    static LevelClear* instance;

    eng::Handle<eng::Image> blackBG;
    eng::Handle<eng::Animator> Anim;
    eng::Handle<eng::Text> currentTimeText, BestTimeText, LevelLabel, RewardTimeText, CoinsText;
    eng::Handle<eng::Node> stars;             // three star images, children 0 to 2
    eng::Handle<eng::Node> TransitionScreen;  // unset: "ScreenTransition" beside this object
    std::string prefsKey;                     // the level key ("Level5")
    int starsCount = 0;                       // stars of this clear, 1 to 3
    float bTime = 0;                          // best time in seconds when the level began; 0: none
    std::string BestTime;
    const eng::Sprite* StarFullBig = nullptr;
    eng::Handle<eng::SoundSource> asource;
    eng::SoundClip* successSound = nullptr;
    eng::SoundClip* victorySound = nullptr;
    eng::SoundClip* transitionClosesound = nullptr;
    eng::Handle<BackgroundMusic> bgm;
    float succesSoundTime = 0;  // real seconds between the end of the level and the results
    float AfterTime = 0;        // the time the count-down shows, in seconds
    bool countOnce = false, onceMusic = false, startCount = false;
    std::string BossName;
    std::string scene;

    // The finish, the blue-star exit and a beaten boss (by its object's name).
    void Cleared();
    void ClearedBlueStar();
    void ClearedBossLevel(const std::string& BossName);
    // The results' buttons: play this level again, or go back to the world map.
    void Restart();
    void Map();

    // Stars for a final time against a reward time, both in seconds: 3, 2 or 1.
    static int StarsFor(float finalTime, float rewardTime);
    // Reads a time text MM:SS:hh back as minutes * 60 + seconds + hundredths / 100; false
    // when it is not three numbers separated by ":".
    static bool ParseTime(const std::string& text, float& seconds);

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    // The reward time used when none was left by the level menu (ten seconds).
    static constexpr const char* kDefaultRewardTime = "00:10:00";

private:
    eng::Routine clearRoutine();
    eng::Routine blueStarRoutine();
    eng::Routine bossRoutine();
    eng::Routine countDown();
    void playVictory();
    void showResults();
    // Adds the next level's opening and the levels-played count to a group written together.
    void openNextLevel(std::vector<state::PreferenceStore::Value>& group);
    void showBestTime();
    void leaveTo(const std::string& sceneName);
    bool levelNumber(int& number) const;
};
