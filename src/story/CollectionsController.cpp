/*
 * Drives the story archive from saved flags: a story is found when its story key holds 1, and
 * unread while its second key is 0. OpenCollectionMenu rebuilds the entries from those flags and
 * gives the open ones a handler that leads into showStory. From there the archive, the reading
 * panel and the magnifier take turns, each step lowering one animator and raising the next.
 * showStory has to come before OpenMagnifier, since shown_ tells the magnifier whose picture to
 * enlarge.
 */
#include "story/CollectionsController.h"

#include "localization/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/interface/Button.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "story/NotiArchive.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
constexpr float kButtonsBackDelay = 0.5f;  // scaled seconds: once the archive has gone down
const char* kUnknownTitle = "???";

void setUp(const Handle<Animator>& a, bool up) {
    if (Animator* anim = a.get()) anim->setBool("up", up);
}
void show(const Handle<Node>& n, bool on) {
    if (Node* node = n.get()) node->setActive(on);
}
bool found(const CollectionItem& item) { return PreferenceStore::GetInt(SavedKeys::story(item.storyId), 0) == 1; }
}  // namespace

// Raises the badge if at least one found story is still unread. One is enough, so the loop stops
// there; lowering the badge is left to OpenCollectionMenu.
void CollectionsController::onCreate() {
    for (const Handle<CollectionItem>& h : collectionItems) {
        const CollectionItem* item = h.get();
        if (!item || item->storyId.empty()) continue;
        if (found(*item) && PreferenceStore::GetInt(SavedKeys::storyRead(item->storyId), 0) == 0) {
            if (NotiArchive::instance) NotiArchive::instance->toggle(true);
            break;
        }
    }
}

void CollectionsController::OpenCollectionMenu() {
    for (const Handle<CollectionItem>& h : collectionItems) {
        CollectionItem* item = h.get();
        if (!item) continue;
        Button* button = item->get<Button>();
        // Cleared before the entry is judged open or closed. Without this, each reopening would
        // add another handler and one tap would run showStory several times.
        if (button) button->onClick.removeAllListeners();
        // An entry without an id or key cannot name its story: it stays closed like an unfound one.
        bool opens = !item->storyId.empty() && !item->key().empty() && found(*item);
        if (!opens) {
            show(item->fill, false);
            if (Text* t = item->titleText.get()) t->text = kUnknownTitle;
            if (button) button->interactable = false;
            continue;
        }
        PreferenceStore::SetInt(SavedKeys::storyRead(item->storyId), 1);
        show(item->fill, true);
        if (Text* t = item->titleText.get()) t->text = LocalizationManager::Localize(item->key());
        if (button) {
            button->interactable = true;
            // The handler keeps a copy of the handle instead of the item pointer, so a tap after
            // the entry is gone does nothing.
            button->onClick.addListener([this, h] {
                if (CollectionItem* it = h.get()) showStory(*it);
            });
        }
    }
    if (NotiArchive::instance) NotiArchive::instance->toggle(false);
    show(collectionsButton, false);
    show(progresButton, false);
    if (Animator* a = get<Animator>()) a->setBool("up", true);
}

// Fills the panel before raising it. For the Title "Story Shrine" the heading is looked up as
// "shrine" and the text as "shrine-desc".
void CollectionsController::showStory(CollectionItem& item) {
    shown_ = Handle<CollectionItem>(&item);
    const std::string key = item.key();
    if (Text* t = storyTitle.get()) t->text = LocalizationManager::Localize(key);
    if (Text* t = storyBody.get()) t->text = LocalizationManager::Localize(key + "-desc");
    if (Image* img = storyImage.get()) {
        Button* button = img->get<Button>();
        if (item.image) {
            img->sprite = item.image;
            img->color.a = 1;
        } else {
            // Full transparency hides the picture while its node stays active. The sprite of an
            // earlier story may remain, which is why the other branch sets the alpha back to 1.
            img->color.a = 0;
        }
        if (button) button->interactable = item.image != nullptr;
    }
    if (Animator* a = get<Animator>()) a->setBool("up", false);
    setUp(StoryBoard, true);
}

void CollectionsController::CloseStoryBoard() {
    setUp(StoryBoard, false);
    if (Animator* a = get<Animator>()) a->setBool("up", true);
}

void CollectionsController::CloseCollectionMenu() {
    if (Animator* a = get<Animator>()) a->setBool("up", false);
    // The method is named by a string that is also registered as an op below, so a rename has to
    // change both.
    invoke("SHOWBUTTON", kButtonsBackDelay);
}

void CollectionsController::SHOWBUTTON() {
    show(collectionsButton, true);
    show(progresButton, true);
}

// Takes the picture from the remembered entry, not from storyImage, which can still hold an
// earlier story's sprite.
void CollectionsController::OpenMagnifier() {
    const CollectionItem* item = shown_.get();
    if (!item || !item->image) return;  // a story without a picture has nothing to enlarge
    setUp(StoryBoard, false);
    if (Image* img = magnifierImage.get()) img->sprite = item->image;
    setUp(imageMagnifier, true);
}

// The panel still holds what showStory put there, so raising it again is enough.
void CollectionsController::CloseMagnifier() {
    setUp(imageMagnifier, false);
    setUp(StoryBoard, true);
}

namespace {
const Registrar<CollectionsController> kRegister("CollectionsController", [](TypeBuilder<CollectionsController>& t) {
    t.field("collectionItems", &CollectionsController::collectionItems);
    t.field("StoryBoard", &CollectionsController::StoryBoard);
    t.field("storyTitle", &CollectionsController::storyTitle);
    t.field("storyBody", &CollectionsController::storyBody);
    t.field("storyImage", &CollectionsController::storyImage);
    t.field("imageMagnifier", &CollectionsController::imageMagnifier);
    t.field("magnifierImage", &CollectionsController::magnifierImage);
    t.field("collectionsButton", &CollectionsController::collectionsButton);
    t.field("progresButton", &CollectionsController::progresButton);
    t.op("OpenCollectionMenu", &CollectionsController::OpenCollectionMenu);
    t.op("CloseCollectionMenu", &CollectionsController::CloseCollectionMenu);
    t.op("SHOWBUTTON", &CollectionsController::SHOWBUTTON);
    t.op("CloseStoryBoard", &CollectionsController::CloseStoryBoard);
    t.op("OpenMagnifier", &CollectionsController::OpenMagnifier);
    t.op("CloseMagnifier", &CollectionsController::CloseMagnifier);
});
}  // namespace
