// A small level for the hero's tests: ground, a level manager with its background sound, a
// transition screen, and a hero with its children, built from JSON. Extra objects can be added.
#pragma once
#include <memory>
#include <string>

#include "level/CameraController.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/Input.h"
#include "platform/interface/Image.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestEngine.h"

namespace test {

// The camera's framing statics outlive scenes: tests that read them start and end clean.
inline void resetCameraStatics() {
    // Statics keep their values when a scene is torn down, so a height held by one test would
    // still be held in the next. kNoStaticY is the value that means no height is held.
    CameraController::staticY = CameraController::kNoStaticY;
    CameraController::groundMin = false;
    // Left set, this would still point at a controller of an earlier scene.
    CameraController::instance = nullptr;
}

// One looping Idle state without tracks or transitions: the parameters can be set, but no value of
// theirs changes the state or moves anything.
inline const char* kHeroParams = R"({"parameters": [
    {"name": "Speed", "type": "float"}, {"name": "Ground", "type": "bool"}, {"name": "Falling", "type": "bool"},
    {"name": "Jumping", "type": "bool"}, {"name": "kick", "type": "trigger"}, {"name": "open", "type": "bool"},
    {"name": "Blend", "type": "float"}, {"name": "Has Passed", "type": "bool"}],
  "defaultState": "Idle", "states": [{"name": "Idle", "clip": {"length": 1, "loop": true, "tracks": []}}], "transitions": []})";

// SetUp() only resets shared state. A test must call build() before it uses hero, lm or the
// helpers that read them, since both pointers are null until then.
struct HeroScene : EngineFixture {
    // Owns the controller; the animators get only its raw pointer. Another build() replaces it and
    // frees the previous one.
    std::unique_ptr<eng::AnimatorController> params;
    PlayerController* hero = nullptr;
    LevelManager* lm = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // These are statics as well, so each test has to put them back to a known start before its
        // level is built.
        Timer::stop = true;
        Timer::froze = false;
        PlayerController::waitBGM = false;
        LevelManager::coinCount = 0;
    }

    // Builds the level with the hero at (x, y); `extra` is a list of further objects.
    void build(float x = 0, float y = 0.05f, const std::string& extra = "", const std::string& managerFields = "") {
        // The text is spliced from pieces: `managerFields` lands right after the healthBar value,
        // so it must begin with a comma, while `extra` gets its comma here and must not bring one.
        // The ground is 1 high and centred at -0.5, so its top is y 0. The hero's box reaches from
        // 0.05 to 1.45 above its position, so at the default y of 0.05 it starts 0.1 above the
        // ground and drops onto it. Ground must be on layer 8, the only one in whatIsGround; extra
        // ledges need it too.
        std::string json = R"({"objects":[
          {"name":"Main Camera","tag":"MainCamera","components":[{"type":"SoundSource","playOnEnable":false}]},
          {"name":"Ground","tag":"Ground","layer":8,"position":[0,-0.5],"components":[{"type":"BoxCollider","size":[400,1]}]},
          {"name":"Screen Canvas","components":[{"type":"Canvas"}],"children":[{"template":"UI/ScreenTransition","name":"Transition"}]},
          {"name":"HealthBar"},
          {"name":"LevelManager","components":[{"type":"LevelManager","TransitionScreen":"Screen Canvas/Transition","healthBar":"HealthBar")" +
                           managerFields + R"(}],
           "children":[{"name":"Level Background Sound","components":[{"type":"SoundSource","clip":"Sounds/jungle-background","loop":true,"volume":0.6}]}]},
          {"name":"Hero","tag":"Player","layer":9,"position":[)" + std::to_string(x) + "," + std::to_string(y) + R"(],"components":[
            {"type":"Body","constraints":"freezeRotation","gravityScale":3},
            {"type":"BoxCollider","size":[0.8,1.4],"offset":[0,0.75],"friction":0},
            {"type":"SoundSource","playOnEnable":false},
            {"type":"Animator"},
            {"type":"PlayerController","moveSpeed":6,"jumpSpeed":14,"groundCheck":"Hero/GroundCheck","groundCheckRadius":0.15,
             "whatIsGround":[8],"Shield":"Hero/Shield","stompBox":"Hero/StompBox","Kick":"Hero/Kick",
             "jumpSound":"Hero/Audio/Jump","landingSound":"Hero/Audio/Landing","hurtSound":"Hero/Audio/Hurt",
             "runningSoundSource":"Hero/Audio/Running","runningSound":"Sounds/footstep","shieldDrumSound":"Sounds/shield-drum"}],
           "children":[
            {"name":"GroundCheck"},
            {"name":"Kick","tag":"Player","layer":9,"active":false,"position":[0.6,0.8],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.7,0.9]}]},
            {"name":"StompBox","layer":9,"active":false,"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.7,0.2]}]},
            {"name":"Shield","active":false,"position":[0.17,0.8],"components":[{"type":"SoundSource","clip":"Sounds/shield-drum","volume":0.8,"playOnEnable":false}],
             "children":[{"name":"Glow","components":[{"type":"SpriteRenderer"}]}]},
            {"name":"Audio","children":[
              {"name":"Jump","components":[{"type":"SoundSource","clip":"Sounds/jump","playOnEnable":false}]},
              {"name":"Landing","components":[{"type":"SoundSource","clip":"Sounds/landing","playOnEnable":false}]},
              {"name":"Hurt","components":[{"type":"SoundSource","clip":"Sounds/hurt","playOnEnable":false}]},
              {"name":"Running","components":[{"type":"SoundSource","playOnEnable":false}]}]}]})" +
                           (extra.empty() ? "" : "," + extra) + "]}";
        // A failed ASSERT leaves only build(), not the test that called it, so hero and lm are
        // then not looked up.
        ASSERT_TRUE(load(json)) << engine->lastContentError();
        std::string err;
        params = eng::AnimatorController::fromJson(kHeroParams, engine->resources(), "test params", err);
        ASSERT_TRUE(params) << err;
        // Animators that already have a controller, such as one brought by `extra`, keep it.
        for (auto* a : engine->findAll<eng::Animator>(true))
            if (!a->controller) a->setController(params.get());
        hero = engine->findFirst<PlayerController>();
        lm = engine->findFirst<LevelManager>();
        ASSERT_TRUE(hero && lm);
    }

    // How much of the view the transition screen hides, as the player sees it: 1 all, 0 none.
    float screenCover() const { return lm->TransitionScreen->get<eng::Image>()->color.a; }
    // Looked up on each call, so no reference to an earlier engine's service is kept.
    eng::Input& input() { return *eng::Engine::current().service<eng::Input>(); }
    void axis(float v) { input().setVirtualAxisSource("test", v); }
    // The button stays down until a call with false; both calls use the same source name, so the
    // release matches the press.
    void press(const char* button, bool down = true) { input().setVirtualButton("test", button, down); }
    // One frame with the button held (pressed this frame), then let go.
    void tap(const char* button) {
        press(button);
        // The frame must run between press and release, or no frame would see the button down. The
        // release shows only from the next step, so two taps in a row have no frame with the
        // button up between them.
        step();
        press(button, false);
    }
    eng::Vec2 velocity() const { return hero->body()->velocity(); }
    eng::Node& heroNode() const { return hero->node(); }
    // Frames until the hero stands on the ground (at most `limit`); -1 if it never does.
    int framesUntilGrounded(int limit = 600) {
        // The check comes before the step, so a hero already standing gives 0 and otherwise the
        // result is the number of frames run. With a limit of 3 it checks after 0, 1 and 2 frames,
        // runs a third and returns -1.
        for (int i = 0; i < limit; ++i) {
            if (hero->isGrounded()) return i;
            step();
        }
        return -1;
    }
};

}  // namespace test
