/*
 * Reads a story's language key out of an entry's Title and reports entries whose content is
 * incomplete when they are created; an incomplete entry is logged but stays in place.
 */
#include "story/CollectionItem.h"

#include <cctype>

#include "platform/core/Engine.h"

// Takes the second word by position: in "Story Shrine" the space is at 5 and the word begins at 6,
// giving "shrine". Repeated spaces are skipped, and a third word is cut off.
std::string CollectionItem::key() const {
    size_t space = Title.find(' ');
    if (space == std::string::npos) return "";
    size_t begin = Title.find_first_not_of(' ', space);
    if (begin == std::string::npos) return "";
    size_t end = Title.find(' ', begin);
    std::string word = Title.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

void CollectionItem::onCreate() {
    if (storyId.empty())
        eng::log::error("content error: object '" + node().path() + "': field 'CollectionItem.storyId': an archive entry needs its story id");
    if (key().empty())
        eng::log::error("content error: object '" + node().path() + "': field 'CollectionItem.Title': '" + eng::log::excerpt(Title) +
                        "' needs a second word, the story's key in the language tables");
}

namespace {
const eng::Registrar<CollectionItem> kRegister("CollectionItem", [](eng::TypeBuilder<CollectionItem>& t) {
    t.field("storyId", &CollectionItem::storyId);
    t.field("Title", &CollectionItem::Title);
    t.field("image", &CollectionItem::image);
    t.field("fill", &CollectionItem::fill);
    t.field("titleText", &CollectionItem::titleText);
});
}  // namespace
