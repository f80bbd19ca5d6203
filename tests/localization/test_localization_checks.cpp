// Checks over the shipped content in every language: the tables agree with each other and
// with what content and code look up, every character has a glyph, every picture with words
// exists in every language, every language menu offers every language, and every text of
// every panel fits its box and its panel on a 16:9 and a 4:3 screen.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "localization/ButtonTranslator.h"
#include "localization/LanguageController.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/interface/Canvas.h"
#include "platform/interface/Image.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/Text.h"
#include "platform/interface/UIRect.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "settings/BackgroundMusic.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads the language tables, scenes and templates straight from disk and compares them with one
// another; an engine is built only where a font or a laid-out scene is needed. The languages are
// those with a table file, so adding a table puts it under all the checks here without an edit.
// Small helpers gather keys, objects and pictures from the JSON for the first tests. The fitting
// part then runs real scenes: it waits for the words, forces hidden panels open, and compares the
// screen area of each label with its box and the panel picture around it.
fs::path languagesDir() { return test::contentDir() / "languages"; }
fs::path resourcesDir() { return test::contentDir() / "resources"; }

// A missing or malformed file makes parse throw, which fails the test that asked for it.
json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Every language with a table, by file name.
std::vector<std::string> languages() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(languagesDir()))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the order of runs and failures the same
    // everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// Keys of a table in file order (repeats kept, to be found).
std::vector<std::pair<std::string, std::string>> entries(const std::string& language) {
    std::vector<std::pair<std::string, std::string>> out;
    // Read as plain JSON and not through LocalizationData::parse, which drops repeated keys and
    // would hide them from the check.
    json table = readJson(languagesDir() / (language + ".json"));
    for (auto& item : table["items"])
        out.emplace_back(item["key"].get<std::string>(), item["value"].get<std::string>());
    return out;
}

// Every content JSON file: scenes and resources (templates, controllers).
std::vector<fs::path> contentJsonFiles() {
    std::vector<fs::path> out;
    for (const fs::path& root : {test::contentDir() / "scenes", resourcesDir()})
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.path().extension() == ".json") out.push_back(e.path());
    return out;
}

// Calls fn(object) for every object description in a content file, templates' overrides aside.
template <class F> void eachObject(const json& j, F&& fn) {
    if (j.is_object()) {
        // Children alone are enough to count as an object, so fn may get one without components
        // and has to test for them. The walk goes on into each value below, which is how nested
        // children are reached.
        if (j.contains("components") || j.contains("children")) fn(j);
        for (auto& [k, v] : j.items()) eachObject(v, fn);
    } else if (j.is_array()) {
        for (auto& v : j) eachObject(v, fn);
    }
}

// The keys that labels in the content and the game's code look up.
std::set<std::string> usedKeys() {
    // A scan of the content can't find keys that are named only in code, so such a key has to be
    // added here by hand.
    std::set<std::string> keys = {"current", "best", "level", "got-stone", "got-stone2", "credit-body"};
    for (int n = 1; n <= 27; ++n) keys.insert("l-" + std::to_string(n));  // map buttons Level-1 .. Level-27
    for (const fs::path& file : contentJsonFiles()) {
        json j = readJson(file);
        eachObject(j, [&](const json& obj) {
            if (!obj.contains("components")) return;
            for (auto& c : obj["components"])
                if (c.value("type", "") == "LocalizedText" && c.contains("key")) keys.insert(c["key"].get<std::string>());
        });
        // keys set through a template's overrides
        std::function<void(const json&)> overrides = [&](const json& v) {
            if (v.is_object()) {
                for (auto& [k, x] : v.items()) {
                    // In an override the component is the member's name and not a "type" value, as
                    // in {"LocalizedText": {"key": "best"}}, so the scan above passes over it.
                    if (k == "LocalizedText" && x.is_object() && x.contains("key")) keys.insert(x["key"].get<std::string>());
                    overrides(x);
                }
            } else if (v.is_array()) {
                for (auto& x : v) overrides(x);
            }
        };
        overrides(j);
    }
    return keys;
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The first byte gives the length of the sequence and the top bits of the character. The
        // bytes E6 9C 80 give n = 3 and start with 6; the next two add 1C and 00, six bits each,
        // which makes U+6700.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        // The size test keeps a sequence cut short at the end from reading past the string. Byte
        // order is not checked here, as json::parse has already refused malformed UTF-8.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

TEST(LocalizationChecks, EveryTableHoldsTheSameKeysOnceAndEveryUsedKey) {
    auto langs = languages();
    // With no tables the loops below would run zero times and the test would pass without checking
    // a thing.
    ASSERT_GE(langs.size(), 4u);
    std::set<std::string> reference;
    for (auto& [k, v] : entries("english")) reference.insert(k);
    std::set<std::string> used = usedKeys();
    for (const std::string& lang : langs) {
        SCOPED_TRACE(lang);
        std::set<std::string> seen;
        for (auto& [k, v] : entries(lang)) {
            EXPECT_TRUE(seen.insert(k).second) << "key '" << k << "' appears twice";
            EXPECT_FALSE(v.empty()) << "key '" << k << "' has no words";
            EXPECT_TRUE(reference.count(k)) << "key '" << k << "' is not in english.json";
        }
        // Together with the count in the loop above, this makes the key sets equal in both
        // directions. For english itself it holds by construction, which leaves the checks for
        // repeats, empty words and used keys.
        for (const std::string& k : reference) EXPECT_TRUE(seen.count(k)) << "key '" << k << "' is missing";
        for (const std::string& k : used) EXPECT_TRUE(seen.count(k)) << "key '" << k << "' is used but missing";
    }
}

TEST(LocalizationChecks, EveryCharacterHasAGlyphInTheFontThatDrawsIt) {
    log::setEcho(false);
    // Needed only for its resources, from which the standard font is loaded. No scene is opened.
    auto engine = std::make_unique<Engine>(test::headlessConfig());
    Font* font = Font::standard(engine->resources());
    ASSERT_NE(font, nullptr);
    std::vector<std::pair<std::string, std::string>> texts;  // where, words
    for (const std::string& lang : languages())
        for (auto& [k, v] : entries(lang)) texts.emplace_back(lang + ".json " + k, v);
    // Texts written directly into content are drawn as well, whether or not a table later replaces
    // them.
    for (const fs::path& file : contentJsonFiles())
        eachObject(readJson(file), [&](const json& obj) {
            if (!obj.contains("components")) return;
            for (auto& c : obj["components"])
                if (c.value("type", "") == "Text" && c.contains("text"))
                    texts.emplace_back(file.filename().string() + " " + obj.value("name", "?"), c["text"].get<std::string>());
        });
    for (auto& [where, words] : texts)
        for (char32_t cp : decodeUtf8(words)) {
            // A line break is layout and not drawn, so it needs no glyph.
            if (cp == '\n') continue;
            EXPECT_TRUE(font->hasGlyph(cp)) << where << ": no glyph for U+" << std::hex << uint32_t(cp);
        }
}

TEST(LocalizationChecks, EveryPictureWithWordsExistsInEveryLanguage) {
    const fs::path base = resourcesDir() / "TransltableUIs";
    // Paths are relative to the language's folder and keep their extension, so the same picture as
    // .svg in one language and .png in another counts as missing from both. A language without a
    // folder makes the iterator throw.
    auto filesOf = [&](const std::string& lang) {
        std::set<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(base / lang))
            if (e.is_regular_file()) out.insert(fs::relative(e.path(), base / lang).string());
        return out;
    };
    // The union over all languages is the yardstick, so a picture added to just one language is
    // reported for each of the others.
    std::set<std::string> all;
    for (const std::string& lang : languages())
        for (auto& f : filesOf(lang)) all.insert(f);
    // the pictures the content's ButtonTranslators ask for, in both switch states
    std::set<std::string> names;
    for (const fs::path& file : contentJsonFiles())
        eachObject(readJson(file), [&](const json& obj) {
            if (!obj.contains("components")) return;
            // PicturePath works from the object's name, so that is what gets collected. Components
            // marked manualUpdate are left out.
            for (auto& c : obj["components"])
                if (c.value("type", "") == "ButtonTranslator" && !c.value("manualUpdate", false)) names.insert(obj.value("name", ""));
        });
    ASSERT_FALSE(names.empty());
    for (const std::string& lang : languages()) {
        SCOPED_TRACE(lang);
        std::set<std::string> have = filesOf(lang);
        for (const std::string& f : all) EXPECT_TRUE(have.count(f)) << f << " is missing";
        for (const std::string& name : names)
            for (bool on : {true, false}) {
                // Giving music and sound the same value covers -On and -Off whichever of the two
                // switches the name depends on.
                std::string path = ButtonTranslator::PicturePath(name, lang, on, on);
                EXPECT_FALSE(Resources(test::contentDir()).findFile(path, {".svg", ".png"}).empty()) << path << " for '" << name << "'";
            }
    }
}

TEST(LocalizationChecks, EveryLanguageMenuOffersEveryLanguage) {
    int menus = 0;
    for (const fs::path& file : contentJsonFiles())
        eachObject(readJson(file), [&](const json& obj) {
            if (!obj.contains("components")) return;
            for (auto& c : obj["components"]) {
                if (c.value("type", "") != "LanguageController") continue;
                ++menus;
                // the holder is the object named by the path's last part, below this one
                std::string holder = c["languages"].get<std::string>();
                // Without a slash rfind returns npos, and npos + 1 wraps to 0, so a bare name is
                // kept whole.
                holder = holder.substr(holder.rfind('/') + 1);
                std::set<std::string> offered;
                // Searches the whole tree under the menu's object, since the holder may sit
                // several levels down.
                eachObject(obj, [&](const json& o) {
                    if (o.value("name", "") != holder || !o.contains("children")) return;
                    for (auto& b : o["children"]) {
                        std::string n = b.value("name", "");
                        // Buttons are named like "English" and the tables like english.json, so
                        // the names are compared in lower case.
                        std::transform(n.begin(), n.end(), n.begin(), ::tolower);
                        offered.insert(n);
                    }
                });
                for (const std::string& lang : languages())
                    EXPECT_TRUE(offered.count(lang)) << file.filename() << " does not offer " << lang;
            }
        });
    EXPECT_GE(menus, 2) << "the first-run choice and the settings' menu";
}

// ---- fitting -------------------------------------------------------------------------------

// The part of a panel picture where words may go, as fractions of its size (left, top, right,
// bottom): inside the wooden frame, inside a button's face.
struct Inner {
    float l, t, r, b;
};
// Keyed by the sprite's resource path; panelAbove passes over a picture that isn't listed, so a
// new frame picture needs an entry to be checked. Being fractions, the margins follow the drawn
// size: a panel 300 pixels wide keeps 300 x 40 / 600 = 20 clear on its left.
const std::map<std::string, Inner> kInner = {
    {"UI/Panel", {40.f / 600, 40.f / 400, 40.f / 600, 48.f / 400}},
    {"UI/Button", {0.08f, 0.06f, 0.08f, 0.12f}},  // the face, above its shadow
};
constexpr float kPadding = 4;  // canvas units kept clear between words and an edge

// Two corners in screen pixels with y growing downwards, so that containment is four comparisons.
struct Box {
    float x0, y0, x1, y1;
};

Box boxOf(const Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

std::string describe(const Box& b) {
    std::ostringstream o;
    o << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
    return o.str();
}

// Where the laid-out words of a label land on screen, in pixels.
Box wordsBox(Text& t, const Rect& r, float scale) {
    float w = t.preferredWidth() * scale, h = t.preferredHeight() * scale;
    int a = int(t.alignment);
    // Relies on the nine alignments being numbered row by row from the top left: 5 gives column 2
    // and row 1, the right edge at middle height.
    int col = a % 3, row = a / 3;
    // Words that are too wide are not clamped. Centred words of 120 pixels in a box of 100 start
    // 10 to its left, and that overhang is what the fit check looks for.
    float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    float y0 = row == 0 ? r.y : row == 1 ? r.y + (r.h - h) / 2 : r.y + r.h - h;
    return {x0, y0, x0 + w, y0 + h};
}

// Half a pixel of slack on each side absorbs rounding in the layout. With pad 4 and a left edge at
// 100, words may start at 103.5 but not before.
bool inside(const Box& in, const Box& out, float pad) {
    return in.x0 >= out.x0 + pad - 0.5f && in.y0 >= out.y0 + pad - 0.5f && in.x1 <= out.x1 - pad + 0.5f && in.y1 <= out.y1 - pad + 0.5f;
}

// The inner area of the nearest panel picture above this object, on screen.
bool panelAbove(Node* n, Box& out, std::string& which) {
    // The climb starts at the parent, so an object's own picture doesn't count, and it stops at
    // the first listed picture. A label on a button inside a panel is therefore held to the
    // button's face.
    for (Node* p = n->parent(); p; p = p->parent()) {
        Image* img = p->get<Image>();
        if (!img || !img->sprite) continue;
        auto it = kInner.find(img->sprite->resourcePath());
        if (it == kInner.end()) continue;
        Rect r = p->get<UIRect>()->screenRect();
        // Right and bottom margins are taken off the far edge. A panel picture 600 wide at x = 100
        // gives 140 on the left and 660 on the right.
        out = {r.x + r.w * it->second.l, r.y + r.h * it->second.t, r.x + r.w * (1 - it->second.r), r.y + r.h * (1 - it->second.b)};
        which = p->path();
        return true;
    }
    return false;
}

bool inScrollContent(Node* n) {
    // Starts at the parent, so the scroll view's own object is not counted as its content.
    for (Node* p = n->parent(); p; p = p->parent())
        if (p->get<ScrollRect>()) return true;
    return false;
}

struct FitCase {
    std::string scene;
    int width, height;
    // The how-to lines name the keys or the controller's buttons once one is in use.
    InputDevice device = InputDevice::Touch;
};
const char* deviceName(InputDevice d) { return d == InputDevice::Keyboard ? "keyboard" : d == InputDevice::Gamepad ? "gamepad" : "touch"; }
// Test names stay readable and the same from build to build.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.scene << " " << c.width << "x" << c.height << " " << deviceName(c.device); }

class FitTest : public ::testing::TestWithParam<FitCase> {};

// Shows every panel of a scene at once (their animations stopped, hidden windows at full
// size), in each language, and measures every label against its box and its panel.
TEST_P(FitTest, EveryTextFitsItsBoxAndItsPanel) {
    const FitCase& fc = GetParam();
    for (const std::string& lang : languages()) {
        SCOPED_TRACE(lang);
        log::setEcho(false);
        // Cleared for each language, or the wait below could accept the manager of an engine
        // already destroyed.
        LocalizationManager::instance = nullptr;
        BackgroundMusic::instance = nullptr;
        EngineConfig config = test::headlessConfig();
        // The screen size goes into the config before the engine is built from it.
        config.width = fc.width;
        config.height = fc.height;
        auto engine = std::make_unique<Engine>(config);
        state::PreferenceStore::SetString("currentLanguage", lang);
        ASSERT_TRUE(engine->loadSceneNow(fc.scene)) << engine->lastContentError();
        for (int i = 0; i < 2000 && !(LocalizationManager::instance && LocalizationManager::instance->isReady); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine->runFrames(1);
        }
        ASSERT_TRUE(LocalizationManager::instance && LocalizationManager::instance->isReady);
        engine->runFrames(5);
        Input& in = *engine->service<Input>();
        if (fc.device == InputDevice::Keyboard) in.feedKey(Key::Q, true);
        if (fc.device == InputDevice::Gamepad) in.feedPadButton(PadButton::North, true);
        // No frame runs between the feed and this check, so the device has to change with the
        // event itself. Without an event it is Touch from the start.
        ASSERT_EQ(in.device(), fc.device);
        // Collects the whole tree under each canvas before anything is changed, so the later
        // passes work on one fixed list.
        std::vector<Node*> stack;
        for (Node* root : engine->roots())
            for (Canvas* canvas : root->getAllInChildren<Canvas>(true)) stack.push_back(&canvas->node());
        std::vector<Node*> nodes;
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            nodes.push_back(n);
            for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
        }
        // Must come before the objects are opened up: an animator still running could write its
        // own scale or state back during the frames that follow.
        for (Node* n : nodes)
            if (Animator* a = n->get<Animator>()) a->setEnabled(false);
        for (Node* n : nodes) {
            // the selection marks and the transition cover stay as they are
            if (n->name == "fill" || n->name == "ScreenTransition") continue;
            // Applied to each object on its own, because activeInHierarchy below also needs every
            // ancestor to be active.
            n->setActive(true);
            // A window waiting for its opening animation is at scale 0. Left so, its labels would
            // have no width on screen and be skipped below instead of measured.
            Vec3 s = n->localScale();
            if (s.x == 0 || s.y == 0) n->setLocalScale({1, 1, 1});
        }
        // Gives the layout and the how-to lines time to follow the new state before anything is
        // measured.
        engine->runFrames(2);
        int measured = 0;
        for (Node* n : nodes) {
            Text* t = n->get<Text>();
            UIRect* ur = n->get<UIRect>();
            if (!t || !ur || t->text.empty() || !n->activeInHierarchy()) continue;
            // The fallback words would probably fit, so they are reported as a failure of their
            // own.
            if (t->text == "missing text") {
                ADD_FAILURE() << n->path() << ": missing text";
                continue;
            }
            Rect r = ur->screenRect();
            float local = ur->rect().w;
            if (r.w <= 0 || local <= 0) continue;
            // A label 200 units wide that covers 160 pixels gives 0.8. Taking it from the label
            // itself includes the canvas scale and any scaling by its parents.
            float scale = r.w / local;  // screen pixels per canvas unit here
            ++measured;
            Box words = wordsBox(*t, r, scale);
            bool scrolls = inScrollContent(n);
            Box own = boxOf(r);
            // Only the height is excused. The width is still compared with the label's own box.
            if (scrolls) {
                own.y0 = words.y0;
                own.y1 = words.y1;  // a rolling text is as tall as it needs
            }
            EXPECT_TRUE(inside(words, own, 0))
                << n->path() << " '" << t->text.substr(0, 40) << "' needs " << describe(words) << ", its box is " << describe(own);
            Box panel;
            std::string which;
            // Scrolled content may lie outside the visible area, so it is not held to the panel.
            // The loop further down checks the scroll view's own frame instead.
            if (!scrolls && panelAbove(n, panel, which))
                EXPECT_TRUE(inside(words, panel, kPadding * scale))
                    << n->path() << " '" << t->text.substr(0, 40) << "' at " << describe(words) << " leaves the inside of " << which
                    << " " << describe(panel);
        }
        // a scroll view keeps inside its panel too
        for (Node* n : nodes) {
            if (!n->get<ScrollRect>() || !n->activeInHierarchy()) continue;
            Box panel;
            std::string which;
            if (panelAbove(n, panel, which))
                EXPECT_TRUE(inside(boxOf(n->get<UIRect>()->screenRect()), panel, 0))
                    << "the scroll view " << n->path() << " " << describe(boxOf(n->get<UIRect>()->screenRect()))
                    << " reaches past the inside of " << which << " " << describe(panel);
        }
        // Guards against a pass in which no label was measured at all.
        EXPECT_GT(measured, 0);
        engine.reset();
        LocalizationManager::instance = nullptr;
    }
}

// Each case goes through every language inside the test, so a new scene or size costs one engine
// start per language.
INSTANTIATE_TEST_SUITE_P(Scenes, FitTest,
                         ::testing::Values(FitCase{"Title", 1280, 720}, FitCase{"Title", 1024, 768}, FitCase{"Map", 1280, 720},
                                           FitCase{"Map", 1024, 768}, FitCase{"Level1", 1280, 720}, FitCase{"Level1", 1024, 768},
                                           FitCase{"Level1", 1024, 768, InputDevice::Keyboard},
                                           FitCase{"Level1", 1024, 768, InputDevice::Gamepad}),
                         [](const ::testing::TestParamInfo<FitCase>& i) {
                             std::string name = i.param.scene + "_" + std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                             // gtest allows only letters, digits and underscores in these names
                             // and wants them unique. The suffix separates
                             // Level1_1024x768_keyboard from the touch case of the same size.
                             return i.param.device == InputDevice::Touch ? name : name + "_" + deviceName(i.param.device);
                         });

}  // namespace
