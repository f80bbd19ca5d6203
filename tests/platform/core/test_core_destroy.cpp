// Destroying objects and components while the engine walks the tree: hooks stop at once, the
// memory goes at the end of the frame, and changes that cannot be allowed are refused.
#include <functional>

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

std::vector<std::string>* g_log = nullptr;

// A component whose hooks run whatever the test gives them.
struct Meddler : Component {
    std::string label;
    std::function<void(Meddler&)> whenEnabled, eachFrame, whenDisabled;
    explicit Meddler(std::string l = "?") : label(std::move(l)) {}
    void rec(const char* what) {
        if (g_log) g_log->push_back(label + ":" + what);
    }
    void onCreate() override { rec("create"); }
    void onEnable() override {
        rec("enable");
        if (whenEnabled) whenEnabled(*this);
    }
    void onStart() override { rec("start"); }
    void onFrame() override {
        rec("frame");
        if (eachFrame) eachFrame(*this);
    }
    void onDisable() override {
        rec("disable");
        if (whenDisabled) whenDisabled(*this);
    }
    void onDestroy() override { rec("destroy"); }
};

struct DestroyTest : test::EngineFixture {
    std::vector<std::string> events;
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &events;
        ASSERT_TRUE(load(R"({"objects":[]})"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> of(const std::string& label) const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }
    // An inactive object holding two meddlers, to be switched on by the test.
    Node* pair(Meddler*& first, Meddler*& second) {
        Node* n = engine->createNode("Pair");
        n->setActive(false);
        first = n->add<Meddler>("first");
        second = n->add<Meddler>("second");
        return n;
    }
};

using V = std::vector<std::string>;

TEST_F(DestroyTest, EnableHookDestroyingItsSiblingComponent) {
    Meddler *first, *second;
    Node* n = pair(first, second);
    Handle<Meddler> gone(second);
    first->whenEnabled = [second](Meddler& m) { m.engine().destroy(second); };
    n->setActive(true);
    // The sibling never got a hook, and reads as gone at once.
    EXPECT_TRUE(of("second").empty());
    EXPECT_EQ(n->getAll<Meddler>().size(), 1u);
    EXPECT_TRUE(gone);  // its memory lives until the end of the frame
    step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(of("first"), (V{"create", "enable", "start", "frame"}));
    EXPECT_TRUE(of("second").empty());  // never created, so no destroy either
}

TEST_F(DestroyTest, DestroyedComponentStopsHooksAtOnceAndGoesAtFrameEnd) {
    Meddler *first, *second;
    Node* n = pair(first, second);
    n->setActive(true);
    step();
    Handle<Meddler> gone(second);
    int frames = 0;
    first->eachFrame = [&frames, second](Meddler& m) {
        if (++frames == 1) m.engine().destroy(second);
    };
    events.clear();
    step();
    // Destroyed by an earlier component in the same frame walk: no frame hook, then the
    // teardown hooks at the frame's end.
    EXPECT_EQ(of("second"), (V{"disable", "destroy"}));
    EXPECT_FALSE(gone);
    EXPECT_EQ(n->components().size(), 1u);
    // Destroying twice, or after its object went, is harmless.
    engine->destroy(first);
    engine->destroy(first);
    engine->destroy(n);
    step();
    EXPECT_EQ(of("first"), (V{"frame", "disable", "destroy"}));
}

TEST_F(DestroyTest, HooksThatDestroyImmediatelyDuringActivityWalks) {
    struct Case {
        const char* what;
        std::function<void(Meddler&)> hook;
    };
    const std::vector<Case> cases = {
        {"its own object", [](Meddler& m) { m.engine().destroyImmediate(&m.node()); }},
        {"the parent object", [](Meddler& m) { m.engine().destroyImmediate(m.node().parent()); }},
        {"a sibling object", [](Meddler& m) { m.engine().destroyImmediate(m.node().parent()->child(1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = engine->createNode("Root");
        root->setActive(false);
        Node* a = engine->createNode("A", root);
        Node* b = engine->createNode("B", root);
        Handle<Node> hroot(root);
        a->add<Meddler>("a")->whenEnabled = c.hook;
        a->add<Meddler>("a2");
        b->add<Meddler>("b");
        root->setActive(true);
        step();
        // Whatever went, went whole, and nothing after it in the walk touched freed memory.
        if (hroot) engine->destroyImmediate(root);
        EXPECT_FALSE(hroot);
        events.clear();
    }
}

TEST_F(DestroyTest, DisableHooksThatDestroyDuringTeardown) {
    Node* root = engine->createNode("Root");
    Node* a = engine->createNode("A", root);
    Node* b = engine->createNode("B", root);
    Handle<Node> hb(b);
    a->add<Meddler>("a")->whenDisabled = [b](Meddler& m) {
        m.engine().destroyImmediate(b);                 // a sibling inside the same teardown
        m.engine().destroyImmediate(m.node().parent());  // the object being torn down
    };
    b->add<Meddler>("b");
    Handle<Node> hroot(root);
    step();
    engine->destroyImmediate(root);
    EXPECT_FALSE(hroot);
    EXPECT_FALSE(hb);
    EXPECT_EQ(of("a"), (V{"create", "enable", "start", "frame", "disable", "destroy"}));
    EXPECT_EQ(of("b"), (V{"create", "enable", "start", "frame", "disable", "destroy"}));
}

TEST_F(DestroyTest, ChangesToADestroyedObjectAreRefusedWithAnError) {
    Node* doomed = engine->createNode("Doomed");
    engine->destroy(doomed);
    LogCapture logs;
    EXPECT_EQ(doomed->add<Meddler>("late"), nullptr);
    EXPECT_TRUE(logs.contains("'Doomed' is being destroyed", LogLevel::Error));
    EXPECT_EQ(engine->createNode("Child", doomed), nullptr);
    auto tmpl = [] {
        std::string err;
        return Template::fromJson(R"({"name":"T"})", "t.json", err);
    }();
    EXPECT_EQ(engine->spawn(tmpl.get(), Vec3{}, Quat{}, doomed), nullptr);
    Node* other = engine->createNode("Other");
    other->setParent(doomed);
    EXPECT_EQ(other->parent(), nullptr);
    EXPECT_EQ(logs.count(LogLevel::Error), 4);
    step();
    EXPECT_TRUE(of("late").empty());
    EXPECT_EQ(engine->find("Other"), other);
}

TEST_F(DestroyTest, LoadingASceneNowFromAHookIsRefused) {
    Node* n = engine->createNode("Loader");
    bool loaded = true;
    n->add<Meddler>("l")->eachFrame = [&](Meddler& m) { loaded = m.engine().loadSceneFromJson(R"({"objects":[]})"); };
    LogCapture logs;
    step();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(logs.contains("use loadScene", LogLevel::Error));
    EXPECT_EQ(engine->find("Loader"), n);  // the scene and its objects are untouched
}

TEST_F(DestroyTest, CopyOfAContentObjectKeepsItsPoseAndParent) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Holder","position":[10,0,0]},
        {"name":"Original","position":[1,2,0]}
    ]})"));
    Node* holder = engine->find("Holder");
    Node* copy = engine->spawnCopy(engine->find("Original"), Vec3{12, 3, 0}, Quat{}, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_TRUE(Vec3::same(copy->position(), Vec3{12, 3, 0}));
    EXPECT_TRUE(copy->activeInHierarchy());
}

}  // namespace
