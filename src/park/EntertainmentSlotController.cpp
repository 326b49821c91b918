/*
 * Runs a slot machine screen: it loads the reels with pictures, starts a spin, counts the reels as
 * they stop and then shows the result. Arm must come first, through one of the SetSlot overloads,
 * because it gives the reels their symbols and stop callbacks. A spin then goes from StartSlot to
 * SortStart, and each reel's callback ends in SlotStop, where the last one opens the prompt and
 * writes the log. The counter completeCount ties this together: it is zero when a spin starts and
 * equals the number of reels when the machine is idle. Symbol numbers start at 1 in the data and
 * at 0 in the reels.
 */
#include "park/EntertainmentSlotController.h"

#include <algorithm>
#include <string>

#include "data/lang/LanguageManager.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBasePlayer.h"
#include "data/tables/IDataBase.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "park/SlotLogItem.h"
#include "park/SlotLogList_JsonBundle.h"
#include "park/SlotResult_JsonBundle.h"
#include "park/SlotReward_JsonBundle.h"
#include "park/Tobrin_ScrollAnim.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/GameLoop.h"
#include "shell/ui/UIEventManager.h"

namespace {

// Gives null while there is no table manager, so callers test the result before they read the
// record.
Quorvale::IDataBasePtr ItemOf(int32_t id, const std::string& type) {
    Quorvale::DataBaseManager* tables = Quorvale::DataBaseManager::Instance;
    return tables != nullptr ? tables->GetIDataBaseByIdAndType(id, type) : nullptr;
}

// The record's language text, or its own name where the texts have none (as the wheel shows it).
std::string NameOf(const Quorvale::IDataBase& record) {
    // A missing language manager takes the same path as an empty text: both fall back to the
    // record's own name.
    LanguageManager* lang = LanguageManager::Instance();
    std::string text = lang != nullptr ? lang->GetText(record.Name_0) : "";
    return text.empty() ? record.Name : text;
}

// Accepts null, so callers can pass on widgets that the scene may lack without testing each one.
void Show(engine::Object* o, bool shown) {
    if (o != nullptr) o->SetActive(shown);
}

template <class T>
T* Child(engine::Object* row, const char* name) {
    // Null means either that the row has no child of that name or that the child lacks the
    // component. The row itself must not be null.
    engine::Object* o = row->Find(name);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace

EntertainmentSlotController::EntertainmentSlotController() = default;
EntertainmentSlotController::~EntertainmentSlotController() = default;

// Until this has run, the panel methods below find no uiManager and skip their fades.
void EntertainmentSlotController::OnCreate() { uiManager = std::make_unique<UIEventManager>(); }

void EntertainmentSlotController::OnFirstFrame() {
    if (auto player = Quorvale::Infoinspector::GetCurrentPlayer()) {
        if (_GoldText != nullptr) _GoldText->text = std::to_string(player->GoldCoin);
        if (_SilverText != nullptr) _SilverText->text = std::to_string(player->Coin);
    }
    // Only the rows active now: rows hidden in the scene stay out of the log.
    logItems = logList != nullptr ? logList->GetComponentsInChildren<SlotLogItem>(false)
                                  : std::vector<SlotLogItem*>{};
}

bool EntertainmentSlotController::IsIdle() const {
    // A machine without reels is never idle, so the argument-free StartSlot refuses to spin it.
    return !slots.empty() && completeCount == static_cast<int>(slots.size());
}

void EntertainmentSlotController::Arm(const std::vector<std::string>& symbols) {
    // Remembers how many symbols the reels now carry; AcceptsResult uses it as the highest symbol
    // number a spin may name.
    armedSymbols_ = static_cast<int>(symbols.size());
    // The callbacks keep this reference instead of a bare this pointer and test it on each call,
    // so a reel that stops when the reference yields null does nothing.
    engine::Ref<engine::Component> self = ref();
    for (Tobrin_ScrollAnim* reel : slots)
        if (reel != nullptr)
            reel->SetSlot(symbols, [self] {
                if (engine::Component* c = self.get())
                    static_cast<EntertainmentSlotController*>(c)->SlotStop();
            });
    // Marks the reels as already stopped. Three reels give a count of 3, which makes IsIdle true
    // and lets the first spin through.
    completeCount = static_cast<int>(slots.size());
}

void EntertainmentSlotController::SetSlot(int n) {
    // The upper bound keeps the copy below inside the picture list. With 8 pictures, 1 to 8 pass,
    // while 0 and 9 are logged and the earlier setup stays.
    if (n < 1 || static_cast<size_t>(n) > spriteListAll.size()) {
        engine::Log::Error("EntertainmentSlotController.SetSlot: " + std::to_string(n) + " symbols for " +
                           std::to_string(spriteListAll.size()) + " pictures");
        return;
    }
    // The local draw in StartSlot picks from 1 up to this number; the overload that takes a prize
    // table leaves it unchanged.
    numberCount = n;
    Arm(std::vector<std::string>(spriteListAll.begin(), spriteListAll.begin() + n));
}

// Checks the order but does not sort, so the caller has to pass the entries in order of fid.
bool EntertainmentSlotController::AcceptsRewardList(const std::vector<SlotReward_JsonBundle>& sorted) const {
    if (sorted.empty() || sorted.size() > spriteListAll.size()) {
        engine::Log::Error("EntertainmentSlotController: a prize table of " + std::to_string(sorted.size()) +
                           " symbols for " + std::to_string(spriteListAll.size()) + " pictures");
        return false;
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Entry i must carry fid i + 1, with no gaps or repeats. For fids 1, 2, 4 the test fails
        // at i = 2, where 3 was expected. This keeps a symbol's place on the reel equal to fid -
        // 1, the index a spin result is turned into.
        if (sorted[i].fid != static_cast<int32_t>(i + 1)) {
            engine::Log::Error("EntertainmentSlotController: the prize table's symbols are not 1 to " +
                               std::to_string(sorted.size()) + " (fid " + std::to_string(sorted[i].fid) +
                               " at " + std::to_string(i + 1) + ")");
            return false;
        }
    }
    return true;
}

void EntertainmentSlotController::SetSlot(const std::vector<SlotReward_JsonBundle>& data) {
    // A refused table leaves the reels and armedSymbols_ as they were.
    if (!AcceptsRewardList(data)) return;
    std::vector<std::string> symbols;
    for (const SlotReward_JsonBundle& entry : data)
        symbols.push_back(spriteListAll[static_cast<size_t>(entry.fid - 1)]);
    Arm(symbols);
}

// Adds one row per entry under the parent. Rows from an earlier call are not removed, so a second
// call adds to them.
void EntertainmentSlotController::SetRewardList(const std::vector<SlotReward_JsonBundle>& data) {
    if (rewardListParent == nullptr) return;
    for (const SlotReward_JsonBundle& entry : data) {
        engine::Object* row = rewardItem.Instantiate(world(), rewardListParent);
        if (row == nullptr) continue;
        if (auto* count = Child<engine::Label>(row, "Count")) count->text = "x" + std::to_string(entry.count);
        // This method does not rely on AcceptsRewardList, so each fid is checked before it indexes
        // the pictures. A row with an unknown fid still gets its count and name but keeps the
        // template's images.
        const bool known = entry.fid >= 1 && static_cast<size_t>(entry.fid) <= spriteListAll.size();
        for (const char* name : {"R1", "R2", "R3"})
            if (auto* image = Child<engine::Image>(row, name); image != nullptr && known)
                image->sprite = spriteListAll[static_cast<size_t>(entry.fid - 1)];
        if (Quorvale::IDataBasePtr record = ItemOf(entry.id, entry.item_type))
            if (auto* name = Child<engine::Label>(row, "RewardName")) name->text = NameOf(*record);
    }
}

void EntertainmentSlotController::InitailLog(const SlotLogList_JsonBundle& data) {
    const size_t k = logItems.size();
    const size_t n = data.list.size();
    // Keeps only the end of the list when it is longer than the rows. With 12 entries and 5 rows,
    // skip is 7 and entries 7 to 11 fill rows 0 to 4; with 3 entries, skip is 0 and the last two
    // rows stay untouched. The comparison comes first because the sizes are unsigned and 3 - 5
    // would wrap round.
    const size_t skip = n > k ? n - k : 0;
    for (size_t i = 0; i < k && skip + i < n; ++i)
        if (logItems[i] != nullptr) logItems[i]->SetLog(data.list[skip + i]);
}

void EntertainmentSlotController::StartSlot() {
    if (!IsIdle()) return;
    // Locks the close and tip buttons for the length of the spin; SlotStop unlocks them.
    SetMainUIInteractable(false);
    // With a handler set, the outcome is decided elsewhere and nothing is drawn here. The reels
    // then start when a StartSlot overload is called with the result.
    if (OnSlot) {
        OnSlot();
        return;
    }
    std::vector<int> results;
    for (size_t i = 0; i < slots.size(); ++i) results.push_back(engine::Random::Range(1, numberCount + 1));
    StartSlot(results);
}

void EntertainmentSlotController::StartSlot(const std::vector<int>& results) {
    // Turns symbol numbers into reel indexes, so 1 becomes 0. Surplus results or surplus reels are
    // passed over.
    for (size_t i = 0; i < results.size() && i < slots.size(); ++i)
        if (slots[i] != nullptr) slots[i]->_SpriteIndex = results[i] - 1;
    if (_StartLaoHuJiButton != nullptr) _StartLaoHuJiButton->interactable = false;
    // Reset before the task starts, so stops are counted from zero and IsIdle refuses another spin
    // meanwhile.
    completeCount = 0;
    StartTask(SortStart(kReelStartGap));
}

bool EntertainmentSlotController::AcceptsResult(const SlotResult_JsonBundle& results) const {
    // The lengths must match because the caller uses one index for both the results and the reels.
    if (results.fid.size() != slots.size()) {
        engine::Log::Error("EntertainmentSlotController: a spin of " + std::to_string(results.fid.size()) +
                           " symbols for " + std::to_string(slots.size()) + " reels");
        return false;
    }
    for (int32_t fid : results.fid) {
        // The limit is what the reels were armed with, not the number of pictures. With 6 symbols
        // armed, 6 passes and becomes index 5, while 7 is refused even if a seventh picture
        // exists.
        if (fid < 1 || fid > armedSymbols_) {
            engine::Log::Error("EntertainmentSlotController: the spin names symbol " + std::to_string(fid) +
                               " of " + std::to_string(armedSymbols_));
            return false;
        }
    }
    return true;
}

void EntertainmentSlotController::StartSlot(const SlotResult_JsonBundle& results) {
    // The reels index their symbols with these numbers; nothing unchecked reaches them.
    if (!AcceptsResult(results)) return;
    for (size_t i = 0; i < results.fid.size(); ++i) slots[i]->_SpriteIndex = results.fid[i] - 1;
    if (_StartLaoHuJiButton != nullptr) _StartLaoHuJiButton->interactable = false;
    completeCount = 0;
    // A count of zero stands for a loss. It selects between the lose text and the three prize
    // widgets, so the two sets are not shown together.
    const bool prize = results.count != 0;
    Show(loseText != nullptr ? loseText->object() : nullptr, !prize);
    Show(resultTitle != nullptr ? resultTitle->object() : nullptr, prize);
    Show(resultCount != nullptr ? resultCount->object() : nullptr, prize);
    Show(resultIcon != nullptr ? resultIcon->object() : nullptr, prize);
    if (prize) {
        if (Quorvale::IDataBasePtr record = ItemOf(results.id, results.item_type))
            if (resultIcon != nullptr) resultIcon->sprite = record->icon;
        if (resultCount != nullptr) resultCount->text = std::to_string(results.count);
        // Only the choice of sound is stored here; SlotStop plays it after the last reel.
        resultAudioIndex = kSoundPrize;
    } else {
        resultAudioIndex = kSoundNoPrize;
    }
    // The entry waits in newLogData until SlotStop, so the log does not give the result away while
    // the reels still turn.
    newLogData.id = results.id;
    newLogData.count = results.count;
    newLogData.item_type = results.item_type;
    newLogData.time = results.time;
    StartTask(SortStart(kReelStartGap));
}

engine::Task EntertainmentSlotController::SortStart(float delayTime) {
    PlaySound(kSoundStart, false);
    co_await engine::WaitSeconds(slotStart);
    // Looped, so it plays on past the end of this task until SlotStop starts the result sound.
    PlaySound(kSoundSpin, true);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] != nullptr) slots[i]->StartLaoHuJi();
        // Waits between reels only, not after the last: three reels have two gaps.
        if (i + 1 < slots.size()) co_await engine::WaitSeconds(delayTime);
    }
    co_await engine::WaitSeconds(kAfterLastStart);
}

void EntertainmentSlotController::SlotStop() {
    // Runs once for each reel that stops. With three reels the first two calls return below; the
    // third brings the count to 3, which makes the machine idle again and finishes the spin.
    ++completeCount;
    if (completeCount < static_cast<int>(slots.size())) return;
    SetMainUIInteractable(true);
    ShowGameObj_UI(_Prompt_UI);
    if (_StartLaoHuJiButton != nullptr) _StartLaoHuJiButton->interactable = true;
    SetLog(newLogData);
    // One channel: the result ends the looping reel sound.
    PlaySound(resultAudioIndex, false);
}

// Only asks the reels to stop. The closing steps still come from their callbacks through SlotStop,
// so they are not repeated here.
void EntertainmentSlotController::OnClickStopButton() {
    for (Tobrin_ScrollAnim* reel : slots)
        if (reel != nullptr) reel->StopLaoHuJi();
}

void EntertainmentSlotController::SetLog(const SlotLog_JsonBundle& data) {
    // Rows not yet set are filled first, in list order; only a full log overwrites an entry.
    for (SlotLogItem* row : logItems) {
        if (row != nullptr && !row->isSet) {
            row->SetLog(data);
            return;
        }
    }
    // Protects the index and the remainder below, which would divide by zero with no rows.
    if (logItems.empty()) return;
    if (firstItemIndex < 0 || static_cast<size_t>(firstItemIndex) >= logItems.size()) firstItemIndex = 0;
    SlotLogItem* oldest = logItems[static_cast<size_t>(firstItemIndex)];
    if (oldest != nullptr) {
        oldest->SetLog(data);
        // Moves the reused row behind its siblings, so the newest entry comes last on screen. The
        // order in logItems does not change, which is why firstItemIndex has to track the oldest
        // row.
        oldest->object()->MakeLastChild();
    }
    // Steps round the rows: with 5 of them, 3 is followed by 4 and then by 0.
    firstItemIndex = (firstItemIndex + 1) % static_cast<int>(logItems.size());
}

// Both arguments are ints, so mind the order: coin goes to the silver label and gold to the gold
// one.
void EntertainmentSlotController::UpdateUserCurrent(int coin, int gold) {
    if (_GoldText != nullptr) _GoldText->text = std::to_string(gold);
    if (_SilverText != nullptr) _SilverText->text = std::to_string(coin);
}

void EntertainmentSlotController::ShowGameObj_UI(engine::CanvasGroup* panel) {
    if (uiManager != nullptr && panel != nullptr)
        uiManager->FadeInOut(panel, true, kFadeSeconds, engine::Ease::Linear);
}

void EntertainmentSlotController::HideGameObj_UI(engine::CanvasGroup* panel) {
    // Runs before the fade and also when the panel is null, so the popup callback does not depend
    // on the panel.
    if (closePopup) closePopup();
    if (uiManager != nullptr && panel != nullptr)
        uiManager->FadeInOut(panel, false, kFadeSeconds, engine::Ease::Linear);
}

void EntertainmentSlotController::ShowRewardList() {
    // Switches the parents of the two lists, so whatever else sits in those containers is shown or
    // hidden with them. ShowLogList does the reverse, which keeps one of the two in view.
    Show(rewardListParent != nullptr ? rewardListParent->parent() : nullptr, true);
    Show(logList != nullptr ? logList->parent() : nullptr, false);
}

void EntertainmentSlotController::ShowLogList() {
    Show(rewardListParent != nullptr ? rewardListParent->parent() : nullptr, false);
    Show(logList != nullptr ? logList->parent() : nullptr, true);
}

// Leaves the start button out; the StartSlot overloads and SlotStop switch that one themselves.
void EntertainmentSlotController::SetMainUIInteractable(bool interactable) {
    if (buttonClose != nullptr) buttonClose->interactable = interactable;
    if (buttonTip != nullptr) buttonTip->interactable = interactable;
}

void EntertainmentSlotController::PlaySound(int clip, bool loop) {
    GameLoop* shell = GameLoop::Instance();
    // Without a game loop or an audio controller the call is silent, and the spin goes on as
    // usual.
    if (AudioController* audio = shell != nullptr ? shell->audioController() : nullptr)
        audio->PlayAudio(AudioController::AudioType::SoundEffect, clip, loop);
}
