// The story archive on the world map: one entry per story paper. Entries of papers found show
// their title and open a reading panel with the story and its picture (a tap on the picture
// enlarges it); the others show "???" and do not open. Opening the archive marks every found
// story read, which is what the badge on the archive button waits for. The archive, the
// reading panel and the magnifier each show through their animation's boolean "up".
#pragma once
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/GameComponent.h"
#include "platform/interface/Image.h"
#include "platform/interface/Text.h"
#include "story/CollectionItem.h"

class CollectionsController : public eng::Component {
public:
    // ---- content fields ------------------------------------------------------------------
    std::vector<eng::Handle<CollectionItem>> collectionItems;
    eng::Handle<eng::Animator> StoryBoard;
    eng::Handle<eng::Text> storyTitle, storyBody;
    eng::Handle<eng::Image> storyImage;  // with a Button: the way into the magnifier
    eng::Handle<eng::Animator> imageMagnifier;
    eng::Handle<eng::Image> magnifierImage;
    eng::Handle<eng::Node> collectionsButton, progresButton;  // hidden while the archive is open

    // The archive button: fills in every entry, marks the found ones read, hides the badge and
    // the map's two buttons, and brings the archive up.
    void OpenCollectionMenu();
    // The archive's close button: down it goes; the map's buttons come back after 0.5 s.
    void CloseCollectionMenu();
    void SHOWBUTTON();
    // The reading panel's close button: back to the archive.
    void CloseStoryBoard();
    // A tap on the story's picture: the enlarged picture replaces the reading panel.
    void OpenMagnifier();
    // The magnifier's close button: back to the reading panel.
    void CloseMagnifier();

    void onCreate() override;

private:
    void showStory(CollectionItem& item);
    eng::Handle<CollectionItem> shown_;  // the story in the reading panel
};
