// The level music and the hero's shield: the drum takes over while the shield is up, and the
// music comes back when it ends, unless the player switched it off meanwhile.
#include "level/HeroScene.h"
#include "settings/BackgroundMusic.h"
#include "settings/SettingsController.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;

namespace {

struct MusicShieldTest : test::HeroScene {
    void SetUp() override {
        HeroScene::SetUp();
        BackgroundMusic::instance = nullptr;
    }
    void TearDown() override {
        HeroScene::TearDown();
        PlayerController::waitBGM = false;
    }
    void buildWithMusic() {
        build(-3, 0.05f, R"({"name":"Heart","tag":"HealthUP","position":[0,0.6],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6]}]},
          {"name":"Level Music","components":[{"type":"SoundSource","clip":"Sounds/level-music","loop":true},{"type":"BackgroundMusic"}]},
          {"name":"Settings","components":[{"type":"SettingsController"}]})");
    }
    SoundSource* music() { return engine->find("Level Music")->get<SoundSource>(); }
    void pickUpShield() {
        step();
        lm->healthCount = 2;
        axis(1);
        for (int i = 0; i < 90 && engine->find("Heart"); ++i) step();
        axis(0);
        ASSERT_EQ(engine->find("Heart"), nullptr);
    }
};

TEST_F(MusicShieldTest, ShieldDrumHoldsTheMusicThenGivesItBack) {
    buildWithMusic();
    step(2);
    ASSERT_TRUE(music()->isPlaying());
    pickUpShield();
    EXPECT_TRUE(PlayerController::waitBGM);
    EXPECT_FALSE(music()->isPlaying()) << "the drum plays alone";
    // the player turns the music off and on again during the shield: still the drum alone
    SettingsController* settings = engine->findFirst<SettingsController>();
    settings->MusicToggle();
    settings->MusicToggle();
    step();
    EXPECT_FALSE(music()->isPlaying());
    runFor(10.2);
    EXPECT_FALSE(PlayerController::waitBGM);
    EXPECT_TRUE(music()->isPlaying()) << "the shield ended: the music is back";
}

TEST_F(MusicShieldTest, MusicSwitchedOffDuringTheShieldStaysOff) {
    buildWithMusic();
    step(2);
    pickUpShield();
    engine->findFirst<SettingsController>()->MusicToggle();
    EXPECT_EQ(state::PreferenceStore::GetInt(state::SavedKeys::kMusicOn, 1), 0);
    runFor(10.2);
    EXPECT_FALSE(PlayerController::waitBGM);
    EXPECT_FALSE(music()->isPlaying());
}

}  // namespace
