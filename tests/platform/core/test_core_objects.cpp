// Objects, components, lifecycle order, handles, templates and content errors.
#include <fstream>

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Runs an engine on small JSON scenes and compares the hook calls that a recording component logs
// with the expected order. A test loads its text through the fixture, steps frames and reads the
// log filtered by label, or checks nodes, handles, fields and error text directly. Recorders share
// one list through this pointer, which CoreTest aims at its own vector before a test loads a scene
// and clears after the engine's teardown. Scene JSON creates the recorder by its registered name,
// "TestRecorder".
std::vector<std::string>* g_events = nullptr;

struct Recorder : Component {
    std::string label = "?";
    // Frames run so far. It is not registered as a field, so scene JSON cannot set it; tests read
    // it straight from the component.
    int count = 0;
    float speed = 0;
    Vec3 target;
    Color tint;
    std::vector<int> numbers;
    Handle<Node> buddy;
    Handle<Recorder> buddyRecorder;
    bool spawnOnFirstFrame = false;
    bool deactivateParentOnStart = false;

    void rec(const std::string& what) {
        // Without a running CoreTest the pointer is null and the hooks log nothing.
        if (g_events) g_events->push_back(label + ":" + what);
    }
    void onCreate() override { rec("create"); }
    void onEnable() override { rec("enable"); }
    void onStart() override {
        rec("start");
        // A root object has no parent, so there the flag does nothing.
        if (deactivateParentOnStart && node().parent()) node().parent()->setActive(false);
    }
    void onFrame() override {
        // Logs the first frame alone, so an expected list ends in one "frame" however many steps
        // follow. Tests that need the number of frames read count instead.
        if (count == 0) rec("frame");
        ++count;
        // count has already gone up, so 1 means the first frame and the spawn happens once per
        // recorder.
        if (spawnOnFirstFrame && count == 1) {
            std::string err;
            // Static, so the text is parsed once and the template outlives this call; spawn gets
            // just a raw pointer to it.
            static auto t = Template::fromJson(
                R"({"name":"Spawned","components":[{"type":"TestRecorder","label":"spawned"}],
                    "children":[{"name":"Kid","components":[{"type":"TestRecorder","label":"kid"}]}]})",
                "spawned.json", err);
            engine().spawn(t.get(), Vec3{1, 2, 0});
        }
    }
    void onDisable() override { rec("disable"); }
    void onDestroy() override { rec("destroy"); }
    void Ping() { rec("ping"); }
};

// These strings are the keys used in the scene JSON and in the Registry test's lookups, so
// renaming one here means renaming it there too.
const Registrar<Recorder> kRecorder("TestRecorder", [](TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label);
    t.field("speed", &Recorder::speed);
    t.field("target", &Recorder::target);
    t.field("tint", &Recorder::tint);
    t.field("numbers", &Recorder::numbers);
    t.field("buddy", &Recorder::buddy);
    t.field("buddyRecorder", &Recorder::buddyRecorder);
    t.field("spawnOnFirstFrame", &Recorder::spawnOnFirstFrame);
    t.field("deactivateParentOnStart", &Recorder::deactivateParentOnStart);
    t.op("Ping", &Recorder::Ping);
});

struct CoreTest : test::EngineFixture {
    std::vector<std::string> events;
    void SetUp() override {
        EngineFixture::SetUp();
        g_events = &events;
    }
    // The base goes first so that hooks run by its teardown still have a list to write to. The
    // pointer is cleared after that, because the vector dies with the fixture.
    void TearDown() override {
        EngineFixture::TearDown();
        g_events = nullptr;
    }
    // Returns the events of one label in the order they came, without the prefix: "a:create" gives
    // "create" for label "a". The colon is part of the match, so "s" does not pick up
    // "spawned:create". A label that logged nothing gives an empty list, on which back() must not
    // be called.
    std::vector<std::string> of(const std::string& label) const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(CoreTest, LifecycleOrderAcrossLoadFramesAndDestroy) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"A","components":[{"type":"TestRecorder","label":"a"}]},
        {"name":"Off","active":false,"components":[{"type":"TestRecorder","label":"off"}]},
        {"name":"Disabled","components":[{"type":"TestRecorder","label":"dis","enabled":false}]}
    ]})"));
    // Load: created and enabled at once; the start waits for the first frame.
    EXPECT_EQ(of("a"), (V{"create", "enable"}));
    EXPECT_TRUE(of("off").empty());          // an inactive object is not even created
    EXPECT_EQ(of("dis"), (V{"create"}));     // created, but never enabled
    step();
    EXPECT_EQ(of("a"), (V{"create", "enable", "start", "frame"}));
    Node* a = engine->find("A");
    // Off and on again with no frame between: both hooks must still be logged, not cancel out.
    a->setActive(false);
    a->setActive(true);
    step();
    // Re-enabled without a second start.
    EXPECT_EQ(of("a"), (V{"create", "enable", "start", "frame", "disable", "enable"}));
    Node* off = engine->find("Off");
    EXPECT_EQ(off, nullptr);  // find skips inactive objects
    engine->destroy(a);
    EXPECT_EQ(of("a").back(), "enable");  // destroy takes effect at the end of the frame
    step();
    EXPECT_EQ(of("a"), (V{"create", "enable", "start", "frame", "disable", "enable", "disable", "destroy"}));
}

TEST_F(CoreTest, TemplateSpawnedDuringFrameStartsNextFrame) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"S","components":[{"type":"TestRecorder","label":"s","spawnOnFirstFrame":true}]}]})"));
    step();
    // The spawn happens inside the frame walk. A walk that also took in objects added during it
    // would show "start" here already.
    EXPECT_EQ(of("spawned"), (V{"create", "enable"}));
    EXPECT_EQ(of("kid"), (V{"create", "enable"}));
    Node* spawned = engine->find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(Vec3::same(spawned->position(), Vec3{1, 2, 0}));
    // Kid has no position of its own, so it stands exactly where the spawned root was put.
    EXPECT_TRUE(Vec3::same(spawned->find("Kid")->position(), Vec3{1, 2, 0}));
    step();
    EXPECT_EQ(of("spawned"), (V{"create", "enable", "start", "frame"}));
    EXPECT_EQ(of("kid"), (V{"create", "enable", "start", "frame"}));
}

TEST_F(CoreTest, DeactivatingParentDisablesSubtreeAndStopsHooks) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"P","components":[{"type":"TestRecorder","label":"p"}],
        "children":[{"name":"C","components":[{"type":"TestRecorder","label":"c"}],
          "children":[{"name":"G","components":[{"type":"TestRecorder","label":"g"}]}]}]}]})"));
    // Two frames, so each recorder's count is 2 before the parent is switched off. It must still
    // be 2 after three steps while off, and 3 after one step back on.
    step(2);
    Node* p = engine->find("P");
    Node* g = engine->find("P/C/G");
    ASSERT_NE(g, nullptr);
    int framesBefore = g->get<Recorder>()->count;
    p->setActive(false);
    EXPECT_EQ(of("c").back(), "disable");
    EXPECT_EQ(of("g").back(), "disable");
    EXPECT_FALSE(g->activeInHierarchy());
    // Switching off a parent leaves the child's own flag alone, which is why switching P on again
    // is enough to bring G back.
    EXPECT_TRUE(g->activeSelf());
    step(3);
    EXPECT_EQ(g->get<Recorder>()->count, framesBefore);
    p->setActive(true);
    step();
    EXPECT_EQ(g->get<Recorder>()->count, framesBefore + 1);
    // Being enabled a second time must not run the start hook again.
    EXPECT_EQ(std::count(events.begin(), events.end(), "g:start"), 1);
}

TEST_F(CoreTest, HandlesReadEmptyAfterDestroy) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"A","components":[{"type":"TestRecorder"}],"children":[{"name":"B"}]}]})"));
    Node* a = engine->find("A");
    Handle<Node> ha(a), hb(a->find("B"));
    Handle<Recorder> hr(a->get<Recorder>());
    EXPECT_TRUE(ha && hb && hr);
    engine->destroy(a);
    // The object is marked at once but stays readable through its handle until the frame ends; the
    // step then empties the handles to it, to its child and to its component.
    EXPECT_TRUE(ha->destroyed());
    step();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.get(), nullptr);
    // A new object reusing the slot is not reached by the old handle.
    Node* fresh = engine->createNode("Fresh");
    EXPECT_NE(ha.get(), fresh);
    EXPECT_FALSE(ha);
}

TEST_F(CoreTest, DelayedDestroyWaitsScaledTime) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"A"}]})"));
    Handle<Node> a(engine->find("A"));
    engine->destroy(a.get(), 0.5f);
    // The checks fall at 0.45 and 0.55 seconds, either side of the 0.5 delay, so they do not hang
    // on which frame lands exactly on it.
    runFor(0.45);
    EXPECT_TRUE(a);
    runFor(0.1);
    EXPECT_FALSE(a);
}

TEST_F(CoreTest, FieldsAndReferencesFromContent) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"A","position":[1,2,3],"rotation":90,"scale":[2,2,1],"tag":"Player","layer":9,
         "components":[{"type":"TestRecorder","label":"a","speed":2.5,"target":[4,5],"tint":"#ff000080",
            "numbers":[1,2,3],"buddy":"B/Inner","buddyRecorder":"B"}]},
        {"name":"B","components":[{"type":"TestRecorder","label":"b"}],"children":[{"name":"Inner"}]}
    ]})"));
    Node* a = engine->find("A");
    auto* r = a->get<Recorder>();
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer(), 9);
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    // The JSON gives two numbers; the missing z reads as 0.
    EXPECT_EQ(r->target, (Vec3{4, 5, 0}));
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.5.
    EXPECT_NEAR(r->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(r->numbers, (std::vector<int>{1, 2, 3}));
    // B comes after A in the list, so paths can be resolved only once the scene's objects all
    // exist.
    EXPECT_EQ(r->buddy.get(), engine->find("B/Inner"));
    // The path names an object, and the handle takes the component of its own type from it.
    EXPECT_EQ(r->buddyRecorder.get(), engine->find("B")->get<Recorder>());
    EXPECT_NEAR(a->eulerAngles().z, 90, 1e-3);
    // A child at local (1, 0) of a parent rotated 90 and scaled 2 sits at parent + (0, 2).
    Node* c = engine->createNode("Child", a);
    c->setLocalPosition({1, 0, 0});
    EXPECT_TRUE(Vec3::same(c->position(), Vec3{1, 4, 3}));
    // By default a change of parent keeps the world pose, so position and scale must read the same
    // as under A.
    c->setParent(nullptr);
    EXPECT_TRUE(Vec3::same(c->position(), Vec3{1, 4, 3}));
    EXPECT_TRUE(Vec3::same(c->lossyScale(), Vec3{2, 2, 1}));
}

// Every kind of content error stops the load with one line naming file, object and field.
TEST_F(CoreTest, ContentErrorsNameFileObjectAndField) {
    // expect is a part of the message, not the whole of it; the file name is checked apart.
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {R"({"objects":[{"name":"A",}]})", "bad JSON"},
        {R"({"objects":[{"name":"A","components":[{"type":"NoSuchType"}]}]})", "object 'A': field 'components': unknown component type 'NoSuchType'"},
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"TestRecorder","nope":1}]}]}]})",
         "object 'A/B': field 'TestRecorder.nope': component 'TestRecorder' has no field 'nope'"},
        {R"({"objects":[{"name":"A","components":[{"type":"TestRecorder","speed":"fast"}]}]})",
         "object 'A': field 'TestRecorder.speed': expected number, got string"},
        {R"({"objects":[{"name":"A","components":[{"type":"TestRecorder","buddy":"Missing/Thing"}]}]})",
         "object 'A': field 'TestRecorder.buddy': no object at path 'Missing/Thing'"},
        {R"({"objects":[{"name":"A","template":"no/such/template"}]})", "object 'A': field 'template': missing template 'no/such/template'"},
        {R"({"objects":[{"name":"A","layer":40}]})", "object 'A': field 'layer': layer must be 0..31"},
        {R"({"objects":[{"name":"A","colour":1}]})", "object 'A': field 'colour': unknown object key"},
        {R"({"objects":[{"name":"A","template":"../../etc/passwd"}]})", "must be relative and stay inside the resources folder"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one error covers that load alone.
        LogCapture logs;
        EXPECT_FALSE(engine->loadSceneFromJson(c.json, "broken.json")) << c.json;
        EXPECT_EQ(logs.count(LogLevel::Error), 1) << c.json;
        EXPECT_NE(engine->lastContentError().find("broken.json"), std::string::npos) << engine->lastContentError();
        EXPECT_NE(engine->lastContentError().find(c.expect), std::string::npos) << engine->lastContentError();
    }
    // A failed load leaves the previous scene in place.
    ASSERT_TRUE(load(R"({"objects":[{"name":"Keep"}]})"));
    EXPECT_FALSE(engine->loadSceneFromJson(R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})", "bad"));
    EXPECT_NE(engine->find("Keep"), nullptr);
}

TEST_F(CoreTest, TemplatesWithOverridesAndCopies) {
    std::string err;
    auto tmpl = Template::fromJson(R"({"name":"Hero","components":[{"type":"TestRecorder","label":"hero","speed":1,"buddy":"Shield"}],
        "children":[{"name":"Shield","active":false,"components":[{"type":"TestRecorder","label":"shield"}]}]})",
                                   "Hero.json", err);
    ASSERT_TRUE(tmpl) << err;
    Node* hero = engine->spawn(tmpl.get(), Vec3{3, 0, 0});
    ASSERT_NE(hero, nullptr);
    auto* r = hero->get<Recorder>();
    // References inside a template resolve from the template's root.
    EXPECT_EQ(r->buddy.get(), hero->find("Shield"));
    // The copy's reference must lead to its own Shield. Copying the handle as it is would leave it
    // on the first hero's.
    Node* copy = engine->spawnCopy(hero, Vec3{5, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get<Recorder>()->buddy.get(), copy->find("Shield"));
    EXPECT_TRUE(Vec3::same(copy->position(), Vec3{5, 0, 0}));
}

TEST_F(CoreTest, SceneLoadAtEndOfFrameKeepsSurvivors) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Keep","components":[{"type":"TestRecorder","label":"keep"}]},{"name":"Gone","components":[{"type":"TestRecorder","label":"gone"}]}]})"));
    engine->keepAcrossScenes(engine->find("Keep"));
    // A scene list from a temporary content folder.
    engine->loadScene("NoSuchScene");
    LogCapture logs;
    step();
    EXPECT_TRUE(logs.contains("scenes/NoSuchScene.json: no such scene", LogLevel::Error));
    EXPECT_NE(engine->find("Gone"), nullptr);  // a failed load keeps the scene
    // Unlike loadScene, this swaps the scene at once: Gone has had its destroy hook with no step
    // between.
    ASSERT_TRUE(load(R"({"objects":[{"name":"Next"}]})"));
    EXPECT_EQ(engine->find("Gone"), nullptr);
    EXPECT_NE(engine->find("Keep"), nullptr);
    EXPECT_EQ(of("gone").back(), "destroy");
    EXPECT_NE(of("keep").back(), "destroy");
}

TEST_F(CoreTest, FindByTypeTagAndPath) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"A","tag":"Enemy","components":[{"type":"TestRecorder","label":"1"}]},
        {"name":"B","active":false,"tag":"Enemy","components":[{"type":"TestRecorder","label":"2"}]},
        {"name":"C","children":[{"name":"D","tag":"Enemy"}]}]})"));
    // B is inactive and is skipped unless the call asks for inactive objects too. The tag search
    // skips it as well, leaving A and D.
    EXPECT_EQ(engine->findAll<Recorder>().size(), 1u);
    EXPECT_EQ(engine->findAll<Recorder>(true).size(), 2u);
    EXPECT_EQ(engine->findAllWithTag("Enemy").size(), 2u);
    EXPECT_EQ(engine->find("C/D")->path(), "C/D");
    EXPECT_EQ(engine->findFirst<Recorder>()->label, "1");
}

TEST_F(CoreTest, WorldPoseFollowsEveryChangeAboveAfterItWasRead) {
    // World poses are kept between reads: each change to a node above must still show below.
    ASSERT_TRUE(load(R"({"objects":[{"name":"A","position":[1,0,0],"children":[
        {"name":"B","position":[0,1,0],"scale":2,"children":[{"name":"C","position":[1,0,0]}]}]},
        {"name":"X","position":[10,0,0]}]})"));
    Node* a = engine->find("A");
    Node* b = engine->find("A/B");
    Node* c = engine->find("A/B/C");
    Node* x = engine->find("X");
    ASSERT_TRUE(a && b && c && x);
    // Each call also reads the position, so a world pose has been worked out before the next
    // change and a stale one would show.
    auto expectAt = [&](Vec3 want, const char* after) {
        Vec3 got = c->position();
        EXPECT_TRUE(Vec3::same(got, want)) << after << ": at " << got.x << ", " << got.y;
    };
    // C's offset of 1 is doubled by B's scale: x = 1 + 0 + 2 * 1 = 3, y = 0 + 1 + 0 = 1.
    expectAt({3, 1, 0}, "loading");
    a->setLocalPosition({5, 0, 0});
    expectAt({7, 1, 0}, "moving the grandparent");
    b->setLocalScale({3, 3, 3});
    // Only C's offset grows, not B's own place under A: x = 5 + 3 * 1 = 8.
    expectAt({8, 1, 0}, "scaling the parent");
    EXPECT_TRUE(Vec3::same(c->lossyScale(), Vec3{3, 3, 3}));
    a->setLocalRotation(Quat::angleAxisZ(90));
    // C stood at (3, 1) from A. A quarter turn makes that (-1, 3), and A at (5, 0) puts it at (4,
    // 3).
    expectAt({4, 3, 0}, "turning the grandparent");
    // With false the local pose is kept instead of the world pose, so C's (1, 0, 0) now counts
    // from X at 10.
    c->setParent(x, false);
    expectAt({11, 0, 0}, "moving under another parent");
    x->setPosition({0, -2, 0});
    expectAt({1, -2, 0}, "setting the new parent's world position");
    // B's scale of 3 no longer applies, since C left it and X has none.
    EXPECT_TRUE(Vec3::same(c->lossyScale(), Vec3{1, 1, 1}));
}

}  // namespace

namespace {
// Needs no engine: the recorder is a plain local, and the field description finds the member
// inside it. get returns a pointer to the member itself, so a write through it changes the object.
TEST(Registry, FieldsGiveTypedAccessForAnimation) {
    const TypeInfo* t = TypeInfo::find("TestRecorder");
    ASSERT_NE(t, nullptr);
    Recorder r;
    const FieldInfo* speed = t->field("speed");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(speed->get<float>(r), nullptr);
    *speed->get<float>(r) = 4.5f;
    EXPECT_EQ(r.speed, 4.5f);
    EXPECT_EQ(speed->get<int>(r), nullptr);  // the wrong type is refused
    EXPECT_EQ(t->field("tint")->get<Color>(r), &r.tint);
}
}  // namespace

namespace {
// Finding components by class goes through bases and mixins, and the answer for one class
// never leaks to another: each query asked twice, in an order that mixes yes and no.
struct Shape : Component {};
struct Round : Shape {};
// Not a Component, so finding it on a node means crossing from Component to an unrelated base of
// the same object.
struct Listens {
    virtual ~Listens() = default;
};
struct Bell : Component, Listens {};

TEST_F(CoreTest, ComponentsAreFoundByTheirClassAndItsBasesOnly) {
    ASSERT_TRUE(load(R"({"objects":[]})"));
    Node* round = engine->createNode("Round");
    Round* r = round->add<Round>();
    Node* shape = engine->createNode("Shape");
    Shape* s = shape->add<Shape>();
    Node* bell = engine->createNode("Bell");
    Bell* b = bell->add<Bell>();
    // Bell now holds a Bell and, after it, a Round, so a search for Shape has to pass over the
    // first component.
    Round* second = bell->add<Round>();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(round->get<Round>(), r);
        EXPECT_EQ(round->get<Shape>(), r);
        EXPECT_EQ(round->get<Bell>(), nullptr);
        EXPECT_EQ(shape->get<Round>(), nullptr) << "a base is not its derived class";
        EXPECT_EQ(shape->get<Shape>(), s);
        // The cast matters: the Listens part of a Bell need not start at the same address as the
        // Bell.
        EXPECT_EQ(bell->get<Listens>(), static_cast<Listens*>(b));
        EXPECT_EQ(bell->get<Shape>(), second) << "the first that converts, past one that does not";
        EXPECT_EQ(round->get<Listens>(), nullptr);
        EXPECT_EQ(bell->getAll<Component>().size(), 2u);
        EXPECT_EQ(bell->getAll<Shape>(), std::vector<Shape*>{second});
    }
    // No step follows: the lookup must skip the component as soon as it is marked, before its
    // memory goes.
    engine->destroy(second);
    EXPECT_EQ(bell->get<Shape>(), nullptr) << "a destroyed component is not found";
}
}  // namespace
