/*
 * Rolls the credits with one endless routine that moves the scroll view a little each frame.
 * CallMe fits the content, then starts the routine afresh; firsst tells its first pass to begin at
 * the top. Holding only clears the shared scroll flag, so the routine idles and resumes from the
 * same position. onDisable ends the routine, after which ResumeScroll alone is not enough and
 * CallMe is needed again.
 */
#include "story/CreditsRoll.h"

#include "platform/core/Engine.h"
#include "platform/interface/Text.h"
#include "platform/interface/UIRect.h"

using namespace eng;

bool CreditsRoll::scroll = false;

namespace {
constexpr float kTop = 1.0f;  // normalized vertical position of the text's top
}

void CreditsRoll::onCreate() { scrollRect = get<ScrollRect>(); }

void CreditsRoll::CallMe() {
    scroll = true;
    firsst = true;
    scrollRect = get<ScrollRect>();
    fitContent();
    // A hidden label gets its size fitted but no routine.
    if (!node().activeInHierarchy()) return;
    // Two routines at once would move the text twice per frame.
    if (isRunning(rolling_)) stopRoutine(rolling_);
    rolling_ = startRoutine(roll());
}

// The content grows to the words it holds, so that the whole text rolls past (the words change
// with the language).
void CreditsRoll::fitContent() {
    ScrollRect* view = scrollRect.get();
    UIRect* content = view ? view->content.get() : nullptr;
    if (!content) return;
    Text* body = content->node().getInChildren<Text>(true);
    if (!body) return;
    float height = body->preferredHeight();
    if (height > content->sizeDelta.y) content->sizeDelta.y = height;
}

Routine CreditsRoll::roll() {
    for (;;) {
        co_await endOfFrame();
        ScrollRect* view = scrollRect.get();
        if (!view) co_return;
        if (firsst) {
            scroll = true;
            firsst = false;
            view->setVerticalNormalizedPosition(kTop);
        }
        if (!scroll) continue;
        float position = view->verticalNormalizedPosition();
        // With a physics step of 0.02 s and the default speed this is 0.0004 a frame, so 2500
        // frames from top to bottom. At 0 or below the text jumps back to the top.
        if (position > 0) view->setVerticalNormalizedPosition(position - 0.1f * ScrollSpeed * engine().time().fixedDeltaTime());
        else view->setVerticalNormalizedPosition(kTop);
    }
}

void CreditsRoll::StopScroll() { scroll = false; }
void CreditsRoll::ResumeScroll() { scroll = true; }

void CreditsRoll::onDisable() {
    scroll = false;
    stopAllRoutines();
    if (ScrollRect* view = scrollRect.get()) view->setVerticalNormalizedPosition(kTop);
}

namespace {
const Registrar<CreditsRoll> kRegister("CreditsRoll", [](TypeBuilder<CreditsRoll>& t) {
    t.field("scrollRect", &CreditsRoll::scrollRect);
    t.field("ScrollSpeed", &CreditsRoll::ScrollSpeed);
    t.field("firsst", &CreditsRoll::firsst);
    t.op("CallMe", &CreditsRoll::CallMe);
    t.op("StopScroll", &CreditsRoll::StopScroll);
    t.op("ResumeScroll", &CreditsRoll::ResumeScroll);
});
}  // namespace
