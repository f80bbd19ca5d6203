// Text from outside the game never breaks the log: one call, one line, of a sane length.
#include <string>

#include <gtest/gtest.h>

#include "flow/LevelClear.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

namespace {

TEST(LogLines, ControlCharactersAreEscapedAndLongTextIsCut) {
    eng::log::setEcho(false);
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"a NUL", std::string("before\0after", 12), "before\\x00after"},
        {"a forged line", "value\nerror: forged", "value\\nerror: forged"},
        {"tab and return", "a\tb\rc", "a\\tb\\rc"},
        {"words in any script", "caf\xc3\xa9 \xe4\xb8\xad", "caf\xc3\xa9 \xe4\xb8\xad"},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        eng::log::error(c.text);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.shown) << c.what;
    }
    eng::LogCapture log;
    eng::log::info(std::string(10000, 'x'));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LE(log.lines()[0].text.size(), eng::log::kMaxLineBytes + 40);
    EXPECT_NE(log.lines()[0].text.find("(8000 more bytes)"), std::string::npos);
    // A cut never splits a character.
    std::string excerpt = eng::log::excerpt(std::string(119, 'a') + "\xe4\xb8\xad" + "tail");
    EXPECT_EQ(excerpt.substr(0, 120), std::string(119, 'a') + ".");
}

// A saved value that went bad (here a best time of 10,000 characters with a newline) is
// reported on one short line, and the rest of the line is still there.
TEST(LogLines, ABadSavedValueIsShownShortOnOneLine) {
    eng::log::setEcho(false);
    eng::Engine engine(test::headlessConfig());
    std::string bad = "00:\n" + std::string(10000, '9');
    ASSERT_TRUE(state::PreferenceStore::SetString("Level1besttime", bad));
    eng::LogCapture log;
    ASSERT_TRUE(engine.loadSceneNow("Level1")) << engine.lastContentError();
    engine.runFrames(2);
    bool found = false;
    for (const eng::LogLine& l : log.lines()) {
        if (l.text.find("saved best time") == std::string::npos) continue;
        found = true;
        EXPECT_EQ(l.text.find('\n'), std::string::npos);
        EXPECT_LT(l.text.size(), 400u);
        EXPECT_NE(l.text.find("taken as none"), std::string::npos) << l.text;
    }
    EXPECT_TRUE(found);
}

}  // namespace
