// Reading content files off the main thread, results picked up on it.
#include <fstream>
#include <thread>

#include "platform/content/ContentRequest.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Bytes that a text-mode read or a C-string copy would mangle: UTF-8 and an embedded zero.
const char kTableBytes[] = "{\"a\":\"caf\xc3\xa9\"}\0tail";
// The explicit length keeps the zero byte and the tail after it: the array holds 19 bytes, and
// dropping the literal's own terminator leaves 18. Built from the pointer alone, the string would
// end after the 13 bytes of JSON.
const std::string kTable(kTableBytes, sizeof kTableBytes - 1);

// Gives up after 5000 sleeps of at least 1 ms, so a stuck read fails the test instead of hanging
// it. The last done() also counts a read that finished during the final sleep.
bool finish(ContentRequest& r) {
    for (int i = 0; i < 5000 && !r.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r.done();
}

struct ContentRequestTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = test::freshDataDir() / "content";
        fs::create_directories(dir / "tables");
        std::ofstream(dir / "tables" / "english.json", std::ios::binary) << kTable;
        std::ofstream(dir / "empty.json");
        // Lies beside the content folder, so the paths that climb out lead to a file that exists
        // and can't fail merely as missing.
        std::ofstream(dir.parent_path() / "secret.txt") << "outside";
    }
};

TEST_F(ContentRequestTest, ReadsWholeFilesAndReportsFaultsAsText) {
    ContentRequest ok(dir, "tables/english.json");
    ASSERT_TRUE(finish(ok));
    EXPECT_TRUE(ok.succeeded()) << ok.error();
    EXPECT_EQ(ok.text(), kTable);

    ContentRequest empty(dir, "empty.json");
    ASSERT_TRUE(finish(empty));
    EXPECT_TRUE(empty.succeeded()) << empty.error();
    EXPECT_EQ(empty.text(), "");

    // The first two paths stay inside the folder and fail on what is found there; the others are
    // refused for their form. "tables/../../secret.txt" begins inside, but its second ".." leaves
    // the folder.
    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"tables/french.json", "does not exist"},
        {"tables", "is not a file"},
        {"../secret.txt", "must be relative and stay inside the content folder"},
        {"tables/../../secret.txt", "must be relative and stay inside the content folder"},
        {"/etc/hostname", "must be relative and stay inside the content folder"},
        {"", "must be relative"},
    };
    for (const auto& c : cases) {
        ContentRequest r(dir, c.path);
        ASSERT_TRUE(finish(r)) << c.path;
        EXPECT_FALSE(r.succeeded()) << c.path;
        EXPECT_TRUE(r.text().empty()) << c.path;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.path << ": " << r.error();
        EXPECT_NE(r.error().find(std::string("'") + c.path + "'"), std::string::npos) << r.error();
    }
}

// The name "link.txt" is relative and has no "..", so only following the link shows that its
// target is outside.
TEST_F(ContentRequestTest, LinkOutOfTheFolderIsRefused) {
    fs::create_symlink(dir.parent_path() / "secret.txt", dir / "link.txt");
    ContentRequest r(dir, "link.txt");
    ASSERT_TRUE(finish(r));
    EXPECT_FALSE(r.succeeded());
    EXPECT_NE(r.error().find("outside the content folder"), std::string::npos) << r.error();
}

// A routine waits for the request; the result is handled inside a frame, on the main thread.
struct TableLoader : Component {
    std::string text, error;
    bool handledOnMainThread = false;
    std::thread::id mainThread;
    // The path is taken by value so that the routine owns it; a reference to the caller's
    // temporary could dangle once the routine is suspended.
    Routine Load(std::string path) {
        ContentRequest request(std::move(path));
        co_await waitUntil([&] { return request.done(); });
        handledOnMainThread = std::this_thread::get_id() == mainThread;
        text = request.text();
        error = request.error();
    }
};
const Registrar<TableLoader> kLoader("TestTableLoader", [](TypeBuilder<TableLoader>&) {});

TEST(ContentRequestRoutine, RoutineWaitsForTheResult) {
    log::setEcho(false);
    auto config = test::headlessConfig();
    config.contentDir = config.dataDir / "content";
    fs::create_directories(config.contentDir);
    std::ofstream(config.contentDir / "english.json") << R"({"items":[]})";
    Engine engine(config);
    ASSERT_TRUE(engine.loadSceneFromJson(R"({"objects":[{"name":"L","components":[{"type":"TestTableLoader"}]}]})"));
    auto* loader = engine.find("L")->get<TableLoader>();
    // Must be set before the routine starts, since Load compares against it when it resumes.
    loader->mainThread = std::this_thread::get_id();
    loader->startRoutine(loader->Load("english.json"));
    // Frames let the routine check its request again, and the sleep gives the read time to finish
    // between them.
    for (int i = 0; i < 2000 && loader->text.empty(); ++i) {
        engine.runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loader->text, R"({"items":[]})");
    EXPECT_EQ(loader->error, "");
    EXPECT_TRUE(loader->handledOnMainThread);

    loader->startRoutine(loader->Load("missing.json"));
    // The first load left the error empty, so a non-empty one can only come from this second load.
    for (int i = 0; i < 2000 && loader->error.empty(); ++i) {
        engine.runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(loader->error.find("missing.json"), std::string::npos) << loader->error;
}

}  // namespace
