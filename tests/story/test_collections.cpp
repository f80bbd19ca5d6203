// Story papers and the archive of the stories they tell.
#include "platform/core/Log.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "story/CollectionPaper.h"
#include "support/TestEngine.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {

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

}  // namespace
