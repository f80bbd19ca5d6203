// Texts: the standard face draws Latin and Chinese, lines break and align, bold is wider.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Font.h"
#include "platform/interface/Interface.h"
#include "platform/interface/Text.h"
#include "platform/interface/UIRect.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Loads a canvas with one 300x200 label at font size 20 and checks how its text is measured,
// broken and placed. The fixture keeps a pointer to that label, and each test changes its public
// fields and then asks again. Line breaking is read straight from lines(), while the pixels and
// their size are read after buildMesh has drawn the current text. The last test loads its own
// scene, which must be refused.
struct UiTextTest : test::EngineFixture {
    Text* label = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Label", "components": [{"type": "UIRect", "sizeDelta": [300, 200]},
               {"type": "Text", "text": "Hello", "fontSize": 20, "color": [1, 0, 0, 0.5]}]}]}]})"))
            << engine->lastContentError();
        label = engine->find("Canvas/Label")->get<Text>();
    }
    // Builds first so that pixels() holds the current text, then counts every fourth byte from
    // index 3, the alpha of each pixel. The label's own alpha of 0.5 could never exceed 128, so
    // the count relies on the tint staying in the quad, not in the pixels.
    int inkedPixels() {
        UIMesh m;
        label->buildMesh(m);
        int n = 0;
        for (size_t i = 3; i < label->pixels().size(); i += 4) n += label->pixels()[i] > 128;
        return n;
    }
};

TEST_F(UiTextTest, LatinAndChineseGlyphsAreDrawn) {
    ASSERT_NE(Font::standard(engine->resources()), nullptr) << "the CJK system font is installed by tools/bootstrap.sh";
    EXPECT_GT(inkedPixels(), 50);
    label->text = "\xE6\x9C\xA8\xE6\x9E\x97\xE5\xA5\x94\xE8\xB7\x91";  // four Chinese characters
    int chinese = inkedPixels();
    EXPECT_GT(chinese, 100) << "Chinese shows as glyphs, not blanks";
    // Four glyphs of a CJK face are about a square each.
    EXPECT_NEAR(label->pixelsWidth(), 4 * 20, 12);
}

TEST_F(UiTextTest, LinesBreakAtNewlinesSpacesAndBetweenChineseCharacters) {
    label->text = "one\ntwo\n\nfour";
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"one", "two", "", "four"}));

    label->text = "the quick brown fox jumps over the lazy dog again and again";
    auto wrapped = label->lines();
    EXPECT_GT(wrapped.size(), 1u);
    Font* f = Font::standard(engine->resources());
    for (const auto& l : wrapped) {
        EXPECT_LE(f->width(l, 20, false), 300) << l;
        EXPECT_TRUE(l.empty() || (l.front() != ' ' && l.back() != ' ')) << "'" << l << "'";
    }
    std::string joined;
    // A break swallows the space it falls on, so putting one space back between lines must restore
    // the text exactly.
    for (const auto& l : wrapped) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, label->text) << "wrapping only moves words";

    label->wrap = false;
    EXPECT_EQ(label->lines().size(), 1u);

    // Twenty Chinese characters, no spaces, about 20 px each, in 300 px: two lines or more.
    label->wrap = true;
    std::string cjk;
    // Each character is three UTF-8 bytes, so a break must fall between characters. Twenty at
    // about 20 px make 400 px, too wide for one line of 300.
    for (int i = 0; i < 20; ++i) cjk += "\xE6\x9E\x97";
    label->text = cjk;
    auto lines = label->lines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines) EXPECT_LE(f->width(l, 20, false), 300);
    EXPECT_GT(label->preferredHeight(), 2 * 20 - 1);
}

TEST_F(UiTextTest, BoldIsWiderAndAlignmentPlacesTheText) {
    UIMesh m;
    label->buildMesh(m);
    int normal = label->pixelsWidth();
    label->fontStyle = Text::FontStyle::Bold;
    label->buildMesh(m);
    EXPECT_GT(label->pixelsWidth(), normal);
    // The same mesh has been built into twice, so one quad shows that buildMesh replaces the old
    // content.
    ASSERT_EQ(m.quads.size(), 1u);
    EXPECT_EQ(m.quads[0].color, (Color{1, 0, 0, 0.5f}));

    // The rectangle spans -150..150 by -100..100 about its centre pivot.
    struct Case {
        Text::Alignment a;
        float left, top;  // expected, with w and h the text's size; NaN: centred
    };
    // Taken after the bold build, because the expected places depend on the size of the text now
    // drawn.
    float w = float(label->pixelsWidth()), h = float(label->pixelsHeight());
    const Case cases[] = {
        {Text::Alignment::UpperLeft, -150, 100},
        {Text::Alignment::MiddleCenter, -w / 2, h / 2},
        {Text::Alignment::LowerRight, 150 - w, -100 + h},
    };
    for (const auto& c : cases) {
        label->alignment = c.a;
        label->buildMesh(m);
        // Corner 0 gives the left edge and corner 3 the top, with y pointing up. A text of 50 by
        // 24 at LowerRight would have its left at 100 and its top at -76.
        float x0 = m.quads[0].corners[0].x, top = m.quads[0].corners[3].y;
        EXPECT_NEAR(x0, c.left, 0.01f) << int(c.a);
        EXPECT_NEAR(top, c.top, 0.01f) << int(c.a);
    }
}

TEST_F(UiTextTest, MissingFontIsAContentError) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "UIRect"}, {"type": "Text", "font": "Fonts/NoSuchFace"}]}]}]})"));
    EXPECT_NE(engine->lastContentError().find("Text.font"), std::string::npos) << engine->lastContentError();
    EXPECT_NE(engine->lastContentError().find("Fonts/NoSuchFace"), std::string::npos);
}

}  // namespace
