#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/tasks/Task.h"
#include "park/SlotLog_JsonBundle.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
}  // namespace engine
class SlotLogItem;
class Tobrin_ScrollAnim;
class UIEventManager;
struct SlotLogList_JsonBundle;
struct SlotResult_JsonBundle;
struct SlotReward_JsonBundle;

// The slot machine's screen: reels, spin and stop buttons, price, prize table and log tabs, tip,
// close and the result prompt. It knows nothing of a server: a spin goes through the OnSlot hook
// when one is set, else it is drawn here. Idle means every reel has stopped (completeCount equals
// the number of reels); before the prize table arms the reels, completeCount is 0.
class EntertainmentSlotController : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kReelStartGap = 0.2f;
    static constexpr float kAfterLastStart = 0.5f;
    static constexpr int kSoundStart = 8, kSoundSpin = 9, kSoundPrize = 10, kSoundNoPrize = 11;

    // Scene references.
    engine::CanvasGroup* _Prompt_UI = nullptr;
    engine::Object* _LaoHuJi_UI = nullptr;  // not read
    engine::Object* _ShouYe_UI = nullptr;   // not read
    engine::Button* buttonClose = nullptr;
    engine::Button* buttonTip = nullptr;
    engine::ObjectTemplate rewardItem;
    engine::Object* rewardListParent = nullptr;
    engine::Object* logList = nullptr;
    engine::Label* cost = nullptr;
    engine::Label* _GoldText = nullptr;
    engine::Label* _SilverText = nullptr;
    engine::Button* _StartLaoHuJiButton = nullptr;
    std::vector<Tobrin_ScrollAnim*> slots;
    std::vector<std::string> spriteListAll;  // symbol n at n-1, each ending in its number
    engine::Image* resultIcon = nullptr;
    engine::Label* resultCount = nullptr;
    engine::Label* loseText = nullptr;
    engine::Label* resultTitle = nullptr;

    // Hooks and run-time state.
    std::function<void()> OnSlot;
    std::function<void()> closePopup;
    int completeCount = 0;
    int firstItemIndex = 0;
    std::vector<SlotLogItem*> logItems;
    int numberCount = 0;
    std::unique_ptr<UIEventManager> uiManager;
    SlotLog_JsonBundle newLogData;
    float slotStart = 0.984f;
    int resultAudioIndex = kSoundPrize;

    EntertainmentSlotController();
    ~EntertainmentSlotController() override;

    // Arms the reels with the first n pictures (a local draw from 1 to n), or with the pictures of
    // a prize table sorted by fid. Refused (logged) when the symbols do not fit the pictures.
    void SetSlot(int n);
    void SetSlot(const std::vector<SlotReward_JsonBundle>& data);
    void SetRewardList(const std::vector<SlotReward_JsonBundle>& data);
    void InitailLog(const SlotLogList_JsonBundle& data);
    void StartSlot();
    void StartSlot(const std::vector<int>& results);
    void StartSlot(const SlotResult_JsonBundle& results);
    engine::Task SortStart(float delayTime);
    void SlotStop();
    void OnClickStopButton();
    void SetLog(const SlotLog_JsonBundle& data);
    void UpdateUserCurrent(int coin, int gold);
    void ShowGameObj_UI(engine::CanvasGroup* panel);
    void HideGameObj_UI(engine::CanvasGroup* panel);
    void ShowRewardList();
    void ShowLogList();
    void SetMainUIInteractable(bool interactable);

    bool IsIdle() const;
    // A prize table the pictures can show: sorted, its fids exactly 1..n, 1 <= n <= pictures.
    bool AcceptsRewardList(const std::vector<SlotReward_JsonBundle>& sorted) const;
    // A spin the armed reels can show: one fid per reel, each within the armed symbols.
    bool AcceptsResult(const SlotResult_JsonBundle& results) const;
    int armedSymbols() const { return armedSymbols_; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void Arm(const std::vector<std::string>& symbols);
    void PlaySound(int clip, bool loop);
    int armedSymbols_ = 0;
};
