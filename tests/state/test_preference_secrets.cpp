// The check secrets come from content; a bad file is a clear error that never shows them.
#include "state/PreferenceSecrets.h"
#include "support/TestEngine.h"

using namespace state;

namespace {

// Checks that the shipped settings load and that malformed ones are refused with a useful message.
// The first test reads the real content directory and checks key lengths; the second hands JSON
// text straight to parse, so its cases need no files. Each refusal must return nothing, name the
// source and any offending field in the error, and leave out the values themselves.
TEST(PreferenceSecrets, ShippedSettingsAreValid) {
    std::string error;
    auto s = PreferenceSecrets::load(test::contentDir(), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->privateKey.size(), 20u);
    for (const auto& k : s->tableKeys) EXPECT_EQ(k.size(), 8u);
}

TEST(PreferenceSecrets, WrongShapesNameTheFieldAndHideTheValues) {
    // A valid tableKeys member without its braces, so a case can join it to a bad privateKey and
    // that key is the only thing wrong.
    const std::string good = R"("tableKeys":["aaaa1111","bbbb2222","cccc3333","dddd4444","eeee5555"])";
    struct Case {
        std::string json;
        const char* field;
        const char* detail;
    } cases[] = {
        {"{", "", "not valid JSON"},
        {R"(["Abc123"])", "", "expected an object"},
        {"{" + good + "}", "privateKey", "missing"},
        {R"({"privateKey":"Zq9Zq9Zq9Zq9Zq9Zq9Zq"})", "tableKeys", "missing"},
        {R"({"privateKey":"Zq9short",)" + good + "}", "privateKey", "exactly 20 letters and digits"},
        {R"({"privateKey":"Zq9Zq9Zq9Zq9Zq9Zq9Z!",)" + good + "}", "privateKey", "letters and digits"},
        {R"({"privateKey":12345,)" + good + "}", "privateKey", "expected a string"},
        {R"({"privateKey":"Zq9Zq9Zq9Zq9Zq9Zq9Zq","tableKeys":"aaaa1111"})", "tableKeys", "an array of 5 strings"},
        {R"({"privateKey":"Zq9Zq9Zq9Zq9Zq9Zq9Zq","tableKeys":["aaaa1111","bbbb2222","cccc3333","dddd4444"]})", "tableKeys",
         "got 4 entries"},
        {R"({"privateKey":"Zq9Zq9Zq9Zq9Zq9Zq9Zq","tableKeys":["aaaa1111","bbbb2222","Yy77","dddd4444","eeee5555"]})",
         "tableKeys[2]", "exactly 8"},
        {R"({"privateKey":"Zq9Zq9Zq9Zq9Zq9Zq9Zq","tableKeys":["aaaa1111","bbbb2222","cccc3333","dddd4444","eeee555é"]})",
         "tableKeys[4]", "letters and digits"},
        {R"({"privatekey":"Zq9Zq9Zq9Zq9Zq9Zq9Zq",)" + good + "}", "privatekey", "unknown field"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PreferenceSecrets::parse(c.json, "settings/preference-store.json", error)) << c.json;
        EXPECT_NE(error.find("settings/preference-store.json"), std::string::npos) << error;
        // An empty field marks a fault of the whole document, such as "{", where there is no field
        // to name.
        if (*c.field) {
            EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos) << error;
        }
        EXPECT_NE(error.find(c.detail), std::string::npos) << error;
        // These are pieces of the values planted in the cases. "Zq9" repeats through the private
        // key, so even a partly quoted key is found.
        for (const char* secret : {"Zq9", "aaaa1111", "Yy77", "short", "Abc123"})
            EXPECT_EQ(error.find(secret), std::string::npos) << "the error shows a secret: " << error;
    }
    std::string error;
    // A field called "note" is accepted, although the misspelt "privatekey" above is refused.
    auto ok = PreferenceSecrets::parse(R"({"note":"x","privateKey":"Zq9Zq9Zq9Zq9Zq9Zq9Zq",)" + good + "}", "f", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->tableKeys[4], "eeee5555");
}

}  // namespace
