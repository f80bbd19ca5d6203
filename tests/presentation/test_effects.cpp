// Particle and ambient effects: the weather curtain, snow, fireflies, dust, bubbles, effects
// that remove themselves, and particles that run on while the game is paused.
#include "level/HeroScene.h"
#include "level/ResetOnRespawn.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "presentation/DestroyOverTime.h"
#include "presentation/DestroyWhenDone.h"
#include "presentation/ParticaleFollowPlayer.h"
#include "presentation/ShoBubble.h"
#include "presentation/SnowParticles.h"

using namespace eng;

namespace {

// Builds small scenes from JSON on top of the hero fixture and steps them frame by frame to check
// ambient effects. Most tests change a node or component, step, and then read particle counts,
// emission rates, positions or whether a node still exists. Effects may destroy their own nodes
// during a step, so pointers taken earlier are only good while the node can still be found. Time
// scale separates effects that stop when the game is paused from those that run on.
struct AmbientEffectsTest : test::HeroScene {};

// The curtain: a camera of size 8 at (0, 3); the curtain eases toward 30 units past the
// view's right edge at the speed the hero's motion picks, freezes while the hero is dead, and
// is put back at the hero on respawn.
const char* kCurtain = R"({"name":"View","tag":"MainCamera","position":[0,3],"components":[{"type":"Camera","orthographicSize":8}]},
  {"name":"Rain","position":[0,0,2],"components":[
    {"type":"ParticleSystem","rateOverTime":40,"startSpeed":[2,4],"startSize":[0.1,0.2],"shape":"box"},
    {"type":"ParticaleFollowPlayer","idleSpeed":0.25,"forwardRunSpeed":1.5,"backRunSpeed":0.75,"camera":"View",
     "player":"Probe","intensity":0.5},
    {"type":"ResetOnRespawn"}]},
  {"name":"Probe","position":[0,-20],"components":[{"type":"Body","bodyType":"kinematic"}]})";

TEST_F(AmbientEffectsTest, CurtainFollowsTheViewAtTheHerosPace) {
    build(0, 0.05f, kCurtain);
    // Two cameras are in the scene: the fixture's and ours; the curtain reads the main one.
    engine->find("Main Camera")->tag = "Untagged";
    auto* curtain = engine->findFirst<ParticaleFollowPlayer>();
    auto* ps = curtain->node().get<ParticleSystem>();
    // Off and on again makes the curtain's enabling step run anew, now that View is the only main
    // camera.
    curtain->setEnabled(false);
    curtain->setEnabled(true);
    step();
    Camera* cam = Camera::main();
    ASSERT_EQ(cam, engine->find("View")->get<Camera>());
    float right = cam->viewportToWorldPoint({1, 1, 1}).x;
    // The offset of 3 equals the camera's height, and the multiplier of 2 is the factor seen in
    // the particle figures below.
    EXPECT_FLOAT_EQ(curtain->cameraMultiplier, 2);
    EXPECT_FLOAT_EQ(curtain->yOffset, 3);
    EXPECT_FLOAT_EQ(curtain->visibleWorldWidth, 16);
    // The factors end up applied once although the curtain was enabled twice: rate 40 * 0.5 = 20,
    // lowest speed 2 * 2 = 4, largest size 0.2 * 2 = 0.4.
    EXPECT_FLOAT_EQ(ps->rateOverTime, 20) << "intensity scales the rate";
    EXPECT_FLOAT_EQ(ps->startSpeed.low, 4);
    EXPECT_FLOAT_EQ(ps->startSize.high, 0.4f);
    EXPECT_FLOAT_EQ(curtain->node().localScale().y, 16 * 0.48f);

    // A drift of 0.9 to the right still counts as idle, while 0.5 to the left already gets the
    // back speed. At 3 either way the forward speed applies, so a fast run left is not treated as
    // backing up.
    struct Case {
        Vec2 velocity;
        float speed;
    } cases[] = {{{0, 0}, 0.25f}, {{0.9f, 0}, 0.25f}, {{-0.5f, 0}, 0.75f}, {{3, 0}, 1.5f}, {{-3, 0}, 1.5f}};
    // A kinematic body stands in for the hero: it keeps exactly the velocity it is given.
    Body* probe = engine->find("Probe")->get<Body>();
    for (const Case& c : cases) {
        probe->setVelocity(c.velocity);
        // Back to the view's edge before each case, so the distance left to the target is 30 again
        // and the cases do not add up.
        curtain->node().setPosition({right, 3, 2});
        step();
        // One frame covers speed / 60 of the remaining 30 units: 0.125 when idle, 0.375 backing up
        // and 0.75 at a run.
        float expected = 30 * (1.0f / 60) * c.speed;
        EXPECT_NEAR(curtain->node().position().x - right, expected, 1e-3) << c.velocity.x;
        EXPECT_FLOAT_EQ(curtain->node().position().y, 3);
    }
}

TEST_F(AmbientEffectsTest, CurtainHoldsWhileTheHeroIsDeadAndComesBackToIt) {
    build(0, 0.05f, kCurtain);
    engine->find("Main Camera")->tag = "Untagged";
    auto* curtain = engine->findFirst<ParticaleFollowPlayer>();
    curtain->setEnabled(false);
    curtain->setEnabled(true);
    // Registered by hand so that the respawn's reset reaches the curtain.
    lm->objectsToReset.emplace_back(curtain->node().get<ResetOnRespawn>());
    step();
    hero->setRespawnPosition({7, 0.05f, 0});
    // The curtain now follows the real hero instead of the probe, since it must come back to the
    // hero's respawn point at x = 7.
    curtain->player = hero->body();
    // Zero health is what being dead means here. Two steps let the curtain notice it before its
    // position is recorded.
    lm->healthCount = 0;
    step(2);
    Vec3 held = curtain->node().position();
    step(30);
    EXPECT_EQ(curtain->node().position().x, held.x) << "frozen while dead";
    // Waits up to 300 frames and stops on the first one with health back, so the curtain has
    // barely begun to ease away from the hero. The 0.5 tolerance below allows for that.
    for (int i = 0; i < 300 && lm->healthCount == 0; ++i) step();
    ASSERT_GT(lm->healthCount, 0);
    // Put back at the hero on respawn, then easing on from there.
    EXPECT_NEAR(curtain->node().position().x, 7, 0.5);
    EXPECT_FLOAT_EQ(curtain->node().position().y, curtain->yOffset);
}

TEST_F(AmbientEffectsTest, SnowRatesFollowTheirIntensitiesEveryFrame) {
    build(0, 0.05f, R"({"name":"Snow","components":[{"type":"SnowParticles","SnowPS":"Snow/Front","SnowFlakePS":"Snow/Flakes",
        "BackSnowPS1":"Snow/Back1","BackSnowPS2":"Snow/Back2"}],"children":[
        {"name":"Front","components":[{"type":"ParticleSystem","rateOverTime":60}]},
        {"name":"Flakes","components":[{"type":"ParticleSystem","rateOverTime":8}]},
        {"name":"Back1","components":[{"type":"ParticleSystem","rateOverTime":30}]},
        {"name":"Back2","components":[{"type":"ParticleSystem","rateOverTime":99}]}]})");
    auto* snow = engine->findFirst<SnowParticles>();
    step();
    // The 99 set for the second background layer is not used; it takes the 30 of the first.
    EXPECT_FLOAT_EQ(snow->BackSnowPS2->rateOverTime, 30) << "the background layers share the first's rate";
    snow->snowIntensity = 0;
    snow->snowFlakeInstensiy = 2;
    snow->backSnowIntensity = 0.5f;
    // Each rate is its starting value times its intensity: 60 * 0 = 0, 8 * 2 = 16, and 30 * 0.5 =
    // 15 for both background layers.
    step();
    EXPECT_FLOAT_EQ(snow->SnowPS->rateOverTime, 0);
    EXPECT_FLOAT_EQ(snow->SnowFlakePS->rateOverTime, 16);
    EXPECT_FLOAT_EQ(snow->BackSnowPS1->rateOverTime, 15);
    EXPECT_FLOAT_EQ(snow->BackSnowPS2->rateOverTime, 15);
    int before = snow->SnowPS->particleCount();
    step(30);
    // Not an equality, since flakes already in the air may run out during these 30 steps.
    EXPECT_LE(snow->SnowPS->particleCount(), before) << "no new front snow";
    // Returning from 0 to 60 shows that the starting rate is remembered; scaling the current rate
    // would leave it at 0 for good.
    snow->snowIntensity = 1;
    step();
    EXPECT_FLOAT_EQ(snow->SnowPS->rateOverTime, 60);
}

// An explosion: lives until its particles are gone (never before any showed), its collider
// off once its "Explosion Color" part is down to 15.
TEST_F(AmbientEffectsTest, EffectDestroysItselfWhenItsParticlesAreGone) {
    // All 40 particles are born at once but live between 0.3 and 0.8 seconds, so they thin out
    // gradually and some frames have between 1 and 15 left.
    build(30, 0.05f, R"({"name":"Blast","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2]},{"type":"DestroyWhenDone"}],
        "children":[{"name":"Explosion Color","components":[{"type":"ParticleSystem","looping":false,"duration":0.1,
          "rateOverTime":0,"bursts":[{"time":0,"count":40}],"startLifetime":[0.3,0.8],"playOnAwake":false}]}]},
      {"name":"Never","components":[{"type":"DestroyWhenDone"},{"type":"ParticleSystem","rateOverTime":0,"playOnAwake":false}]})");
    Node* blast = engine->find("Blast");
    auto* ps = engine->find("Blast/Explosion Color")->get<ParticleSystem>();
    step(30);
    EXPECT_NE(engine->find("Blast"), nullptr) << "not before it has shown anything";
    ps->play();
    step();
    EXPECT_GT(ps->particleCount(), 15);
    EXPECT_TRUE(blast->get<Collider>()->enabled());
    bool offWhileLeft = false;
    // 120 frames are about two seconds, well beyond the longest particle life of 0.8.
    for (int i = 0; i < 120 && engine->find("Blast"); ++i) {
        step();
        // The lookup must come first: once the step has destroyed Blast, ps and blast point to
        // nothing usable. The flag keeps the result of the last frame that had 1 to 15 particles.
        if (engine->find("Blast") && ps->particleCount() > 0 && ps->particleCount() <= 15)
            offWhileLeft = !blast->get<Collider>()->enabled();
    }
    EXPECT_TRUE(offWhileLeft) << "harmless once thinned out";
    EXPECT_EQ(engine->find("Blast"), nullptr);
    EXPECT_NE(engine->find("Never"), nullptr) << "a system that never emits is never done";
}

TEST_F(AmbientEffectsTest, EffectDestroysItselfAfterItsLifetime) {
    build(30, 0.05f, R"({"name":"Puff","components":[{"type":"DestroyOverTime","lifeTime":0.5}]},
      {"name":"Dust","components":[{"type":"DestroyDust"}]})");
    // Play time for Puff runs 0.45, then nothing during the pause, then 0.1 more: 0.55 in all,
    // past its 0.5 lifetime.
    runFor(0.45);
    EXPECT_NE(engine->find("Puff"), nullptr);
    engine->time().setTimeScale(0);
    runFor(1.0);
    EXPECT_NE(engine->find("Puff"), nullptr) << "play time: paused, it waits";
    engine->time().setTimeScale(1);
    runFor(0.1);
    EXPECT_EQ(engine->find("Puff"), nullptr);
    EXPECT_NE(engine->find("Dust"), nullptr);
    // Dust had reached 0.55 seconds of play time and gets to 1.05 here, just past its one second.
    runFor(0.5);
    EXPECT_EQ(engine->find("Dust"), nullptr) << "a dust cloud lasts a second";
}

TEST_F(AmbientEffectsTest, UnscaledParticlesRunWhilePaused) {
    build(30, 0.05f, R"({"name":"Menu Sparkles","components":[{"type":"ParticleSystem","rateOverTime":30},{"type":"UnscaledTimeParticle"}]},
      {"name":"Play Sparkles","components":[{"type":"ParticleSystem","rateOverTime":30}]})");
    step();
    engine->time().setTimeScale(0);
    int menu = engine->find("Menu Sparkles")->get<ParticleSystem>()->particleCount();
    int play = engine->find("Play Sparkles")->get<ParticleSystem>()->particleCount();
    runFor(1);
    // One second at 30 a second gives about 30 new particles; asking for more than 20 leaves room
    // for some to expire.
    EXPECT_GT(engine->find("Menu Sparkles")->get<ParticleSystem>()->particleCount(), menu + 20);
    EXPECT_EQ(engine->find("Play Sparkles")->get<ParticleSystem>()->particleCount(), play);
    engine->time().setTimeScale(1);
}

TEST_F(AmbientEffectsTest, FirefliesStayWhereTheyWereBornWhileEnabled) {
    // With a start speed of 0 the particles do not travel by themselves, so any shift seen later
    // would come from the moved node.
    build(30, 0.05f, R"({"name":"Flies","components":[{"type":"ParticleSystem","rateOverTime":20,"startSpeed":0},{"type":"Fireflies"}]})");
    Node* flies = engine->find("Flies");
    auto* ps = flies->get<ParticleSystem>();
    // Ten frames at 20 a second yield about three particles, enough for the one inspected below.
    step(10);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    ASSERT_GT(ps->particleCount(), 0);
    Vec3 born = ps->worldPosition(ps->particles()[0]);
    flies->setPosition({5, 0, 0});
    step();
    EXPECT_NEAR(ps->worldPosition(ps->particles()[0]).x, born.x, 1e-3);
    // Looked up by its type name. Disabling it must hand the particle system back to local space.
    for (auto& c : flies->components())
        if (c->type().name() == "Fireflies") c->setEnabled(false);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::Local);
}

// On the crate itself (its feet a trigger of its body), or as the template placed under it.
TEST_F(AmbientEffectsTest, GroundDustWhereItMeetsTheGround) {
  for (bool riding : {false, true}) {
    // Starts over for each variant, so a cloud left by the first cannot be taken for the second's.
    restart();
    if (riding)
        build(30, 0.05f, R"({"name":"Crate","position":[0,3],"components":[{"type":"Body"},{"type":"BoxCollider","size":[1,1]}],
            "children":[{"template":"Effects/GroundDust","name":"Dust","position":[0,-0.45],
              "overrides":{"":{"GroundDust":{"dustCloud":"DeathEffect"}}}}]})");
    else
        build(30, 0.05f, R"({"name":"Crate","position":[0,3],"components":[{"type":"Body"},{"type":"BoxCollider","size":[1,1]},
            {"type":"GroundDust","dustCloud":"DeathEffect"}],"children":[
            {"name":"Feet","position":[0,-0.5],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.8,0.1]}]}]})");
    // The crate drops from a height of 3, and the loop ends on the frame its cloud appears.
    for (int i = 0; i < 120 && !engine->find("DeathEffect"); ++i) step();
    Node* dust = engine->find("DeathEffect");
    ASSERT_TRUE(dust) << "a cloud where it landed; riding " << riding;
    EXPECT_NEAR(dust->position().x, 0, 0.01);
    EXPECT_LT(dust->position().y, 1);
    step(60);
    int clouds = 0;
    // Counted over the root nodes because find returns a single node and would not reveal a second
    // cloud.
    for (Node* r : engine->roots()) clouds += r->name == "DeathEffect";
    EXPECT_EQ(clouds, 1) << "resting on the ground makes no more";
  }
}

TEST_F(AmbientEffectsTest, BubbleHiddenAtStartAndToggled) {
    build(30, 0.05f, R"({"name":"Sign","components":[{"type":"ShoBubble","bubble":"Sign/Bubble"}],"children":[{"name":"Bubble"}]})");
    auto* sb = engine->findFirst<ShoBubble>();
    step();
    // The extra argument lets the lookup reach a node that is inactive, which the bubble already
    // is after the first step.
    Node* bubble = engine->find("Sign/Bubble", true);
    EXPECT_FALSE(bubble->activeSelf());
    sb->toggleBubble();
    EXPECT_TRUE(bubble->activeSelf());
    sb->toggleBubble();
    EXPECT_FALSE(bubble->activeSelf()) << "twice leaves it as it was";
    // Shown again first, so that hiding it by name has something to change. The call itself must
    // report that it found the method.
    sb->toggleBubble();
    ASSERT_TRUE(engine->find("Sign")->get<ShoBubble>()->call("HideBubble"));
    EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace

namespace {

// Identical idle animations start at different points, so a row of them does not move in step.
TEST_F(AmbientEffectsTest, RandomAnimStartsEachAtItsOwnPoint) {
    build(30, 0.05f, R"({"name":"A","components":[{"type":"Animator"},{"type":"RandomAnim"}]},
        {"name":"B","components":[{"type":"Animator"},{"type":"RandomAnim"}]},
        {"name":"C","components":[{"type":"Animator"},{"type":"RandomAnim"}]})");
    std::string err;
    auto ctrl = AnimatorController::fromJson(R"({"parameters":[],"defaultState":"Sway",
        "states":[{"name":"Sway","clip":{"length":2,"loop":true,"tracks":[]}}],"transitions":[]})",
                                             engine->resources(), "sway", err);
    ASSERT_TRUE(ctrl) << err;
    // The animators get a plain pointer while ctrl stays with the test, so it has to outlive the
    // step and the reads below.
    for (const char* n : {"A", "B", "C"}) engine->find(n)->get<Animator>()->setController(ctrl.get());
    step();
    float a = engine->find("A")->get<Animator>()->normalizedTime();
    float b = engine->find("B")->get<Animator>()->normalizedTime();
    float c = engine->find("C")->get<Animator>()->normalizedTime();
    // Two equal starts are accepted; the test fails only if all three agree.
    EXPECT_FALSE(a == b && b == c) << "three random starts all alike";
    for (float t : {a, b, c}) {
        EXPECT_GE(t, 0);
        // The limit is a little above 1 because a start close to the end of the 2 second clip may
        // already have advanced by one frame, about 0.008 of its length.
        EXPECT_LT(t, 1.1f);
    }
}

}  // namespace
