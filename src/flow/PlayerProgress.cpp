/*
 * Shows the player's collected stars and stones in a menu whose bars and numbers count up from
 * zero. OpenProgressMenu reads the saved totals, resets the display and works out the final
 * figures and the fill's length. StartProgAnim then starts fillStep, which draws one step and
 * starts itself again until the length is used up. The steps share Count and the figures computed
 * at opening, so the menu has to be opened before the fill starts.
 */
#include "flow/PlayerProgress.h"

#include <algorithm>

#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {
constexpr float kStepWait = 0.04f;      // scaled seconds between fill steps
constexpr float kStepFraction = 0.01f;  // of fillSpeed, per step
constexpr float kButtonsBackDelay = 0.5f;
constexpr int kStones = 5;

void setText(const Handle<Text>& h, const std::string& s) {
    if (Text* t = h.get()) t->text = s;
}
void setFill(const Handle<Image>& h, float v) {
    if (Image* i = h.get()) i->setFillAmount(v);
}
void show(const Handle<Node>& n, bool on) {
    if (Node* node = n.get()) node->setActive(on);
}
}  // namespace

// Looks the bonus up by stone count: 3 stones give 5 when found is true and 7 when it is not.
// Counts above five use the last entry, and counts below one give 0.
int PlayerProgress::StoneBonus(int stones, bool found) {
    static const int withStone[] = {1, 3, 5, 8, 12};
    static const int without[] = {2, 4, 7, 11, 11};
    if (stones < 1) return 0;
    int i = std::min(stones, kStones) - 1;
    return found ? withStone[i] : without[i];
}

void PlayerProgress::onCreate() {
    myAnim = get<Animator>();
    // Keeps the configured value, because OpenProgressMenu overwrites fillSpeed. Without it, a
    // short fill would also cap every later one.
    initialFillSpeed = fillSpeed;
    if (SoundSource* s = source()) s->ignoreListenerVolume = true;
}

void PlayerProgress::OpenProgressMenu() {
    show(progButton, false);
    show(collectionButton, false);
    if (Animator* a = myAnim.get()) a->setBool("up", true);
    Stones = PreferenceStore::GetInt(SavedKeys::kVarooStones, 0);
    if (Image* i = stoneImage.get()) i->node().setActive(false);
    YellowStar = PreferenceStore::GetInt(SavedKeys::kTotalStars, 0);
    BlueStar = PreferenceStore::GetInt(SavedKeys::kTotalBlue, 0);
    if (SoundSource* s = source()) s->setEnabled(false);
    setFill(goldFill, 0);
    setFill(blueFill, 0);
    setText(gStarText, "0/" + std::to_string(totalYStars));
    setText(bStarText, "0/" + std::to_string(totalBStars));
    setText(stonesText, "0/5");
    setText(progresstext, "0%");
    // A table of zero stars would divide by zero: such a bar stays empty.
    gfill = totalYStars > 0 ? float(YellowStar) / float(totalYStars) : 0;
    bfill = totalBStars > 0 ? float(BlueStar) / float(totalBStars) : 0;
    if (Stones >= 1) StonePercent = StoneBonus(Stones, PreferenceStore::GetInt(SavedKeys::kLevelStone, 0) == 1);
    // Stars count one percent each, and the stones add their bonus: 20 yellow, 6 blue and a bonus
    // of 5 make 31%.
    totalProgress = YellowStar + BlueStar + StonePercent;
    // The upper bounds belong to the lower group: a total of 5 still picks oneto5Sound, 10 picks
    // sixto10Sound and 11 picks tenMoreSound.
    if (SoundSource* s = source()) s->clip = totalProgress <= 5 ? oneto5Sound : totalProgress <= 10 ? sixto10Sound : tenMoreSound;
    // Little progress gives a shorter fill. With SpeedCompromiser at 1, a total of 31 gives 0.31,
    // unless the configured value is smaller.
    fillSpeed = std::min(initialFillSpeed, SpeedCompromiser * float(totalProgress) / 100.0f);
}

void PlayerProgress::StartProgAnim() {
    Animator* a = myAnim.get();
    if (!a || !a->getBool("up")) return;
    Count = 0;
    // With nothing collected, the zeros written by OpenProgressMenu already are the result, so no
    // fill or sound starts.
    if (YellowStar + BlueStar + Stones <= 0) return;
    if (SoundSource* s = source()) s->setEnabled(true);
    startRoutine(fillStep());
}

Routine PlayerProgress::fillStep() {
    co_await wait(kStepWait);
    int c = Count++;
    // The fill is over once the steps taken exceed fillSpeed. At 0.5 that is c = 51, roughly two
    // seconds at 0.04 s a step. The exact figures are written here, so rounding in the steps
    // cannot remain on screen.
    if (fillSpeed < float(c) * kStepFraction) {
        setText(gStarText, std::to_string(YellowStar) + "/" + std::to_string(totalYStars));
        setText(bStarText, std::to_string(BlueStar) + "/" + std::to_string(totalBStars));
        setText(stonesText, std::to_string(Stones) + "/5");
        setText(progresstext, std::to_string(totalProgress) + "%");
        if (SoundSource* s = source()) s->setEnabled(false);
        co_return;
    }
    // The last step may pass the end: the bars stop at the saved figures.
    float p = std::min(1.0f, kStepFraction / fillSpeed * float(c + 1));
    setFill(goldFill, p * gfill);
    setFill(blueFill, p * bfill);
    // Casting to int rounds down, so a star is counted only once its share is complete.
    int y = std::min(YellowStar, int(p * float(YellowStar)));
    int b = std::min(BlueStar, int(p * float(BlueStar)));
    setText(gStarText, std::to_string(y) + "/" + std::to_string(totalYStars));
    setText(bStarText, std::to_string(b) + "/" + std::to_string(totalBStars));
    int k = int(p * float(Stones));
    int s = std::min(Stones, k);
    float q = k <= Stones ? p : 1.0f;
    if (Image* img = stoneImage.get()) {
        if (Stones < 1) {
            img->node().setActive(false);
        } else {
            // The picture stays hidden until the first whole stone is reached, then changes with
            // each further one. With 3 stones, p = 0.5 gives s = 1 and shows stone1.
            img->node().setActive(s > 0);
            const Sprite* pictures[] = {stone1, stone2, stone3, stone4, stone5};
            if (s > 0) img->sprite = pictures[std::min(s, kStones) - 1];
        }
    }
    // The shown counts never pass the saved ones, whatever the rounding of the last step.
    int shownStones = std::min(Stones, int(q * float(Stones)));
    // Built from the star counts on screen, so both move together. For 20 yellow, 6 blue and a
    // bonus of 5, p = 0.5 gives 10 + 3 + 2.5, shown as 15%.
    int percent = std::min(totalProgress, int(q * float(StonePercent) + float(y + b)));
    setText(progresstext, std::to_string(percent) + "%");
    setText(stonesText, std::to_string(shownStones) + "/5");
    startRoutine(fillStep());
}

void PlayerProgress::CLoseProgressMenu() {
    if (SoundSource* s = source()) s->stop();
    if (Animator* a = myAnim.get()) a->setBool("up", false);
    // The map buttons hidden at opening return after a delay, through ONPROG, which is called by
    // its registered name.
    invoke("ONPROG", kButtonsBackDelay);
}

void PlayerProgress::ONPROG() {
    show(progButton, true);
    show(collectionButton, true);
}

namespace {
const Registrar<PlayerProgress> kRegister("PlayerProgress", [](TypeBuilder<PlayerProgress>& t) {
    t.field("progresstext", &PlayerProgress::progresstext);
    t.field("stonesText", &PlayerProgress::stonesText);
    t.field("gStarText", &PlayerProgress::gStarText);
    t.field("bStarText", &PlayerProgress::bStarText);
    t.field("stoneImage", &PlayerProgress::stoneImage);
    t.field("goldFill", &PlayerProgress::goldFill);
    t.field("blueFill", &PlayerProgress::blueFill);
    t.field("stone1", &PlayerProgress::stone1);
    t.field("stone2", &PlayerProgress::stone2);
    t.field("stone3", &PlayerProgress::stone3);
    t.field("stone4", &PlayerProgress::stone4);
    t.field("stone5", &PlayerProgress::stone5);
    t.field("progButton", &PlayerProgress::progButton);
    t.field("collectionButton", &PlayerProgress::collectionButton);
    t.field("fillSpeed", &PlayerProgress::fillSpeed);
    t.field("totalYStars", &PlayerProgress::totalYStars);
    t.field("totalBStars", &PlayerProgress::totalBStars);
    t.field("SpeedCompromiser", &PlayerProgress::SpeedCompromiser);
    t.field("oneto5Sound", &PlayerProgress::oneto5Sound);
    t.field("sixto10Sound", &PlayerProgress::sixto10Sound);
    t.field("tenMoreSound", &PlayerProgress::tenMoreSound);
    t.op("OpenProgressMenu", &PlayerProgress::OpenProgressMenu);
    t.op("CLoseProgressMenu", &PlayerProgress::CLoseProgressMenu);
    t.op("StartProgAnim", &PlayerProgress::StartProgAnim);
    t.op("ONPROG", &PlayerProgress::ONPROG);
});
}  // namespace
