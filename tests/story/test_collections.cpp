// Story papers and the archive of the stories they tell: a paper saves its story at once and
// is gone from its level afterwards; its flight into the level interface; the archive's
// entries, badge, reading panel and magnifier on the map; the stories in every language.
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "flow/MapScene.h"
#include "level/PlayerController.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/interface/Button.h"
#include "platform/interface/Image.h"
#include "platform/interface/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "settings/BackgroundMusic.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "story/CollectionItem.h"
#include "story/CollectionPaper.h"
#include "story/CollectionsController.h"
#include "story/NotiArchive.h"
#include "story/PaperCollected.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;
using json = nlohmann::json;

namespace {

constexpr int kStories = 22;

// ---- papers in a level ----------------------------------------------------------------

struct CollectionPaperTest : test::EngineFixture {
    bool loadPapers() {
        return load(R"({"objects":[
            {"name":"Paper A","template":"Pickups/Paper","overrides":{".":{"CollectionPaper":{"storyID":"3"}}}},
            {"name":"Paper B","template":"Pickups/Paper","overrides":{".":{"CollectionPaper":{"storyID":"4"}}}}]})");
    }
};

// A paper saves "story" + its id; once that is 1 the paper is gone whenever its level is played again.
TEST_F(CollectionPaperTest, AFoundPaperIsAbsentWhenTheLevelIsPlayedAgain) {
    ASSERT_TRUE(loadPapers()) << engine->lastContentError();
    step();
    Node* a = engine->find("Paper A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "PaperLevel");
    EXPECT_EQ(a->get<CollectionPaper>()->prefsKey, "story3");
    EXPECT_EQ(engine->find("Paper B")->get<CollectionPaper>()->prefsKey, "story4");

    ASSERT_TRUE(PreferenceStore::SetInt(SavedKeys::story("3"), 1));
    ASSERT_TRUE(loadPapers()) << engine->lastContentError();
    step();
    EXPECT_EQ(engine->find("Paper A", true), nullptr) << "story 3 was found before";
    EXPECT_NE(engine->find("Paper B"), nullptr) << "story 4 was not";
}

// A paper without a story id is reported when the level starts, and saves nothing under "story".
TEST_F(CollectionPaperTest, APaperWithoutAnIdIsReported) {
    LogCapture log;
    ASSERT_TRUE(load(R"({"objects":[{"name":"Paper","template":"Pickups/Paper","overrides":{".":{"CollectionPaper":{"storyID":""}}}}]})"));
    step();
    EXPECT_TRUE(log.contains("CollectionPaper.storyID", LogLevel::Error));
    EXPECT_NE(engine->find("Paper"), nullptr);
    EXPECT_TRUE(engine->find("Paper")->get<CollectionPaper>()->prefsKey.empty());
}

// The hero touching a paper in a real level: the story is saved at once, and the paper picture
// flies from where the paper was into the top-left corner of the interface with its trail,
// then pops away, ready for the next one.
TEST_F(CollectionPaperTest, APickupSavesTheStoryAndStartsTheFlight) {
    ASSERT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
    step(60);
    ASSERT_NE(PlayerController::instance, nullptr);
    ASSERT_NE(PaperCollected::instance, nullptr) << "the level interface carries the flight";
    PaperCollected* flight = PaperCollected::instance;
    PaperSplineWalker* walker = flight->paperSplineWalker.get();
    ASSERT_NE(walker, nullptr);
    Node* paperPicture = &flight->dummyPaper->node();
    Node* trail = flight->paperTrail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(paperPicture->activeInHierarchy());
    EXPECT_FALSE(trail->activeInHierarchy());

    Vec3 at = PlayerController::instance->node().position() + Vec3{1.2f, 0.6f, 0};  // just ahead of the hero
    Node* paper = engine->spawn("Pickups/Paper", at);
    ASSERT_NE(paper, nullptr);
    const std::string key = SavedKeys::story("1");  // the template's story
    ASSERT_EQ(paper->get<CollectionPaper>()->prefsKey, key);
    auto* in = Engine::current().service<Input>();
    in->setVirtualAxisSource("test", 1);  // the hero runs into it
    bool started = false;
    for (int i = 0; i < 90 && !started; ++i) {
        step();
        started = walker->start;
    }
    in->setVirtualAxisSource("test", 0);
    ASSERT_TRUE(started) << "the touch starts the flight";
    EXPECT_EQ(PreferenceStore::GetInt(key), 1);
    EXPECT_FALSE(paper->activeSelf()) << "the paper is taken from the level";
    EXPECT_TRUE(paperPicture->activeInHierarchy());
    EXPECT_TRUE(trail->activeInHierarchy());
    Rect begin = flight->dummyPaper->screenRect();

    // It starts where the paper was on screen (and has begun to rise from there).
    Camera* cam = Camera::main();
    Vec3 seen = cam->worldToScreenPoint(at);
    EXPECT_NEAR(begin.x + begin.w / 2, seen.x, 20);
    EXPECT_NEAR(begin.y + begin.h / 2, cam->pixelHeight() - seen.y, 60);
    step(10);
    Rect mid = flight->dummyPaper->screenRect();
    EXPECT_GT(walker->progress, 0);
    EXPECT_LT(mid.y, begin.y) << "it rises towards the top of the screen";
    for (int i = 0; i < 120 && walker->start; ++i) step();
    EXPECT_FALSE(walker->start) << "the flight ends";
    EXPECT_FLOAT_EQ(walker->progress, 0);
    EXPECT_FALSE(trail->activeInHierarchy()) << "the trail goes with it";
    EXPECT_FLOAT_EQ(paperPicture->localScale().x, 0) << "the picture has popped away";
    BezierSpline* curve = flight->spline.get();
    Vec3 end = curve->getPoint(1);
    EXPECT_NEAR(paperPicture->position().x, end.x, 1e-3);
    EXPECT_NEAR(paperPicture->position().y, end.y, 1e-3);
}

// ---- the archive on the map --------------------------------------------------------------

struct Archive : test::MapScene {
    static std::string entry(int n) { return "MenuCanvas/Archive/Window/Entries/Story-" + std::to_string(n); }
    static constexpr const char* kBadge = "MenuCanvas/Buttons/Archive/Badge";
    CollectionsController* archive() const { return at("MenuCanvas/Archive")->get<CollectionsController>(); }
    CollectionItem* item(int n) const { return at(entry(n))->get<CollectionItem>(); }
    std::string title(int n) const { return item(n)->titleText->text; }
    bool up(const std::string& panel) const { return animator(panel)->getBool("up"); }
    Text* board(const char* part) const { return at(std::string("MenuCanvas/StoryBoard/Window/") + part)->get<Text>(); }
    // The map, with its table loaded in the saved language.
    void openIn(const std::string& language) {
        PreferenceStore::SetString("currentLanguage", language);
        LocalizationManager::instance = nullptr;
        BackgroundMusic::instance = nullptr;
        open();
        for (int i = 0; i < 2000 && !(LocalizationManager::instance && LocalizationManager::instance->isReady); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        }
        ASSERT_TRUE(LocalizationManager::instance && LocalizationManager::instance->isReady);
    }
    void openArchive() {
        tap("MenuCanvas/Buttons/Archive");
        step(20);
    }
    static json table(const std::string& language) {
        return json::parse(std::ifstream(test::contentDir() / "languages" / (language + ".json")));
    }
    static std::string words(const std::string& language, const std::string& key) {
        const json t = table(language);
        for (const json& i : t["items"])
            if (i["key"] == key) return i["value"].get<std::string>();
        return "";
    }
};

TEST_F(Archive, WithNothingFoundEveryEntryIsUnknownAndNoneOpens) {
    open();
    EXPECT_FALSE(visible(kBadge));
    EXPECT_FALSE(up("MenuCanvas/Archive"));
    openArchive();
    EXPECT_TRUE(up("MenuCanvas/Archive"));
    EXPECT_FALSE(visible("MenuCanvas/Buttons/Archive")) << "the map's buttons make way";
    EXPECT_FALSE(visible("MenuCanvas/Buttons/Progress"));
    ASSERT_EQ(int(archive()->collectionItems.size()), kStories);
    for (int n = 1; n <= kStories; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(item(n)->storyId, std::to_string(n));
        EXPECT_EQ(title(n), "???");
        EXPECT_FALSE(item(n)->fill->activeSelf());
        EXPECT_FALSE(at(entry(n))->get<Button>()->interactable);
        EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::storyRead(std::to_string(n))), 0);
    }
    tap(entry(1));
    EXPECT_FALSE(up("MenuCanvas/StoryBoard")) << "an unknown story does not open";
    EXPECT_TRUE(up("MenuCanvas/Archive"));

    tap("MenuCanvas/Archive/Window/Close");
    EXPECT_FALSE(up("MenuCanvas/Archive"));
    EXPECT_FALSE(visible("MenuCanvas/Buttons/Archive"));
    runFor(0.6);
    EXPECT_TRUE(visible("MenuCanvas/Buttons/Archive")) << "the buttons come back once the archive is down";
    EXPECT_TRUE(visible("MenuCanvas/Buttons/Progress"));
}

// The badge shows from map load while a found story is unread, and goes for good once read.
TEST_F(Archive, TheBadgeShowsForANewStoryUntilTheArchiveIsOpened) {
    PreferenceStore::SetInt(SavedKeys::story("5"), 1);
    open();
    EXPECT_TRUE(visible(kBadge));
    openArchive();
    EXPECT_FALSE(visible(kBadge));
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::storyRead("5")), 1);
    EXPECT_EQ(title(5), words("english", "nest"));
    EXPECT_TRUE(item(5)->fill->activeSelf());
    EXPECT_EQ(title(4), "???");

    open();
    EXPECT_FALSE(visible(kBadge)) << "a read story raises no badge";
    PreferenceStore::SetInt(SavedKeys::story("6"), 1);
    open();
    EXPECT_TRUE(visible(kBadge)) << "the next paper found raises it again";
    tap("MenuCanvas/Buttons/Progress");
    EXPECT_FALSE(visible("MenuCanvas/Buttons/Archive")) << "the progress panel hides the archive button too";
}

// A found entry opens the reading panel with its story in the player's language; the picture
// opens the magnifier; each close button goes back one step.
TEST_F(Archive, AFoundStoryReadsInTheCurrentLanguageAndItsPictureEnlarges) {
    PreferenceStore::SetInt(SavedKeys::story("10"), 1);
    for (const char* language : {"english", "french"}) {
        SCOPED_TRACE(language);
        openIn(language);
        openArchive();
        EXPECT_EQ(title(10), words(language, "hurler"));
        tap(entry(10));
        step(20);
        EXPECT_TRUE(up("MenuCanvas/StoryBoard"));
        EXPECT_FALSE(up("MenuCanvas/Archive"));
        EXPECT_EQ(board("Title")->text, words(language, "hurler"));
        EXPECT_EQ(board("Body")->text, words(language, "hurler-desc"));
        ASSERT_NE(words(language, "hurler-desc"), "");
        Image* picture = at("MenuCanvas/StoryBoard/Window/Picture")->get<Image>();
        EXPECT_EQ(picture->sprite->resourcePath(), "Stories/Story-10");
        EXPECT_FLOAT_EQ(picture->color.a, 1);

        tap("MenuCanvas/StoryBoard/Window/Picture");
        step(20);
        EXPECT_TRUE(up("MenuCanvas/Magnifier"));
        EXPECT_FALSE(up("MenuCanvas/StoryBoard"));
        EXPECT_EQ(at("MenuCanvas/Magnifier/Window/Picture")->get<Image>()->sprite->resourcePath(), "Stories/Story-10");
        tap("MenuCanvas/Magnifier/Window/Close");
        step(20);
        EXPECT_FALSE(up("MenuCanvas/Magnifier"));
        EXPECT_TRUE(up("MenuCanvas/StoryBoard"));
        tap("MenuCanvas/StoryBoard/Window/Picture");
        step(20);
        tap("MenuCanvas/Magnifier/Window/Picture");  // the enlarged picture closes too
        step(20);
        EXPECT_FALSE(up("MenuCanvas/Magnifier"));
        EXPECT_TRUE(up("MenuCanvas/StoryBoard"));

        tap("MenuCanvas/StoryBoard/Window/Close");
        step(20);
        EXPECT_FALSE(up("MenuCanvas/StoryBoard"));
        EXPECT_TRUE(up("MenuCanvas/Archive"));
    }
}

// A story without a picture shows none and its empty frame does not open the magnifier.
TEST_F(Archive, AStoryWithoutAPictureHasNothingToEnlarge) {
    PreferenceStore::SetInt(SavedKeys::story("2"), 1);
    open();
    item(2)->image = nullptr;
    openArchive();
    tap(entry(2));
    step(20);
    ASSERT_TRUE(up("MenuCanvas/StoryBoard"));
    Node* picture = at("MenuCanvas/StoryBoard/Window/Picture");
    EXPECT_FLOAT_EQ(picture->get<Image>()->color.a, 0);
    EXPECT_FALSE(picture->get<Button>()->interactable);
    archive()->OpenMagnifier();
    step(20);
    EXPECT_FALSE(up("MenuCanvas/Magnifier"));
}

// Every story, opened in every language, has its own title and a text of two to five
// sentences, and both fit their boxes of the reading panel and the entry.
TEST_F(Archive, EveryStoryHasItsWordsInEveryLanguageAndTheyFit) {
    for (int n = 1; n <= kStories; ++n) PreferenceStore::SetInt(SavedKeys::story(std::to_string(n)), 1);
    for (const char* language : {"english", "chinese", "spanish", "french"}) {
        SCOPED_TRACE(language);
        openIn(language);
        openArchive();
        std::set<std::string> titles;
        for (int n = 1; n <= kStories; ++n) {
            SCOPED_TRACE(n);
            tap(entry(n));
            step(20);
            ASSERT_TRUE(up("MenuCanvas/StoryBoard"));
            Text* t = board("Title");
            Text* body = board("Body");
            EXPECT_NE(t->text, "missing text");
            EXPECT_NE(body->text, "missing text");
            EXPECT_TRUE(titles.insert(t->text).second) << "two stories share the title " << t->text;
            int sentences = 0;
            for (const char* end : {". ", ".\"", ".»", "。", "! ", "? ", "»."})
                for (size_t p = body->text.find(end); p != std::string::npos; p = body->text.find(end, p + 1)) ++sentences;
            if (body->text.back() == '.') ++sentences;
            EXPECT_GE(sentences, 2) << body->text;
            EXPECT_LE(sentences, 6) << body->text;
            UIRect* box = body->node().get<UIRect>();
            EXPECT_LE(body->preferredHeight(), box->rect().h) << body->text;
            UIRect* titleBox = t->node().get<UIRect>();
            EXPECT_LE(t->preferredWidth(), titleBox->rect().w) << t->text;
            EXPECT_LE(t->preferredHeight(), titleBox->rect().h) << t->text;
            Text* entryTitle = item(n)->titleText.get();
            UIRect* entryBox = entryTitle->node().get<UIRect>();
            EXPECT_LE(entryTitle->preferredHeight(), entryBox->rect().h) << entryTitle->text;
            tap("MenuCanvas/StoryBoard/Window/Close");
            step(20);
        }
    }
}

// ---- an entry's key --------------------------------------------------------------------

TEST(CollectionItemKey, TheSecondWordOfTheTitleLowerCasedIsTheKey) {
    struct Case {
        const char* title;
        const char* key;
    } cases[] = {{"Story Forest", "forest"}, {"Story  Sabertooth Old", "sabertooth"}, {"STORY HEART", "heart"},
                 {"Forest", ""}, {"Story ", ""}, {"", ""}};
    for (const Case& c : cases) {
        CollectionItem item;
        item.Title = c.title;
        EXPECT_EQ(item.key(), c.key) << "'" << c.title << "'";
    }
}

// An entry whose Title names no key is reported, and stays closed even when its story was found.
TEST(CollectionItemKey, AnEntryWithoutAKeyIsReportedAndStaysClosed) {
    log::setEcho(false);
    LocalizationManager::instance = nullptr;
    NotiArchive::instance = nullptr;
    Engine engine(test::headlessConfig());
    PreferenceStore::SetInt(SavedKeys::story("1"), 1);
    LogCapture log;
    ASSERT_TRUE(engine.loadSceneFromJson(R"({"objects":[
        {"name":"Archive","components":[{"type":"Animator"},{"type":"CollectionsController","collectionItems":["Archive/Entry"]}],
         "children":[{"name":"Entry","components":[{"type":"Button"},
            {"type":"CollectionItem","storyId":"1","Title":"Forest","titleText":"Archive/Entry/Title"}],
            "children":[{"name":"Title","components":[{"type":"Text"}]}]}]}]})", "Test"))
        << engine.lastContentError();
    engine.runFrames(1);
    EXPECT_TRUE(log.contains("CollectionItem.Title", LogLevel::Error));
    engine.find("Archive")->get<CollectionsController>()->OpenCollectionMenu();
    EXPECT_EQ(engine.find("Archive/Entry/Title")->get<Text>()->text, "???");
    EXPECT_FALSE(engine.find("Archive/Entry")->get<Button>()->interactable);
}

// ---- the levels' papers ----------------------------------------------------------------

// Every paper placed in a level tells a story the archive has, and no two levels share one.
TEST(StoryPapers, EveryPlacedPaperNamesItsOwnArchiveStory) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::directory_iterator(test::contentDir() / "levels")) {
        if (e.path().extension() != ".tmj") continue;
        json map = json::parse(std::ifstream(e.path()));
        for (const json& layer : map["layers"])
            for (const json& o : layer.value("objects", json::array())) {
                if (o.value("template", "").find("Paper.tj") == std::string::npos) continue;
                std::string id = "1";  // the template's own
                for (const json& p : o.value("properties", json::array()))
                    if (p.value("name", "") == "CollectionPaper.storyID") id = p["value"].get<std::string>();
                SCOPED_TRACE(e.path().filename().string());
                int n = std::atoi(id.c_str());
                EXPECT_TRUE(n >= 1 && n <= kStories && std::to_string(n) == id) << "story '" << id << "'";
                auto [it, fresh] = seen.emplace(id, e.path().filename().string());
                EXPECT_TRUE(fresh) << "story " << id << " is also in " << it->second;
            }
    }
}

}  // namespace
