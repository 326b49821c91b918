/*
 * Fills the battle result panel and books the experience won on the current player. SetResult
 * drives the work in a fixed order: rewards and totals, stars, achievement texts, avatar, then the
 * level-up sum and the experience bar. Rewards go through AddRewardToList, one cloned entry each,
 * and the bar is moved by a task that LerpBar starts and that runs on after SetResult has
 * returned.
 */
#include "combat/BattleResult.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace Quorvale {

namespace {

// Gives an empty name when the tables are not loaded or the item is unknown; the reward entry is
// still added, with its count.
std::string IconOf(int32_t itemId) {
    if (DataBaseManager::Instance == nullptr) return {};
    IDataBasePtr item = DataBaseManager::Instance->GetItemsDataBaseByID(itemId);
    return item ? item->icon : std::string();
}

// Takes the equipment and the props lists alike: a missing list adds nothing, and an empty entry
// inside a list is skipped.
template <class Entries>
void AddEntries(BattleResult& panel, const Entries& entries) {
    if (!entries) return;
    for (const auto& entry : *entries) {
        if (entry) panel.AddRewardToList(IconOf(entry->ItemID), entry->Count);
    }
}

}  // namespace

// Compares the whole code, so "1" does not match "10" or "11".
std::string BattleResult::AchievementText(const std::string& code) {
    static constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
        {"1", "滿血通關"},
        {"2", "我方全員存活"},
        {"3", "不使用技能"},
        {"4", "隊員帶有力量型隊員通關"},
        {"5", "隊員帶有敏捷型隊員通關"},
        {"6", "隊伍帶有防禦型隊員通關"},
        {"7", "隊員帶有全能型隊員通關"},
        {"8", "0次復活並通關\t"},
        {"9", "只能攜帶4星(包含)以下的隊員通關"},
        {"10", "只能攜帶3星(包含)以下的隊員通關"},
        {"11", "全員血量無人低於70%通關"},
    };
    for (const auto& [key, text] : kTexts) {
        if (code == key) return std::string(text);
    }
    return kUnknownAchievement;
}

// Updates both the panel and the stored player record, so a second call with the same bundle adds
// the rewards and the experience again.
void BattleResult::SetResult(const std::optional<Tanglow::Common::ResponeResultBundle>& bundle,
                             const std::vector<bool>& flags, const std::vector<std::string>& codes) {
    if (bundle) {
        AddEntries(*this, bundle->Equip);
        AddEntries(*this, bundle->Props);
        if (engine::Label* exp = txt_EXP.get()) exp->text = "EXP: +" + std::to_string(bundle->Exp);
        if (engine::Label* coin = txt_Coin.get()) coin->text = "Coin: +" + std::to_string(bundle->Coin);
    }

    // With a wrong flag count the rewards and totals above stay on show, but stars, texts, avatar
    // and level are left alone and no experience is booked.
    if (StarListDetail.size() != flags.size()) {
        engine::Log::Warning(kFlagCountWarning);
        return;
    }
    auto star = [&](const engine::Ref<engine::Image>& image, size_t i) {
        if (engine::Image* img = image.get()) img->sprite = img_star[flags[i] ? 1 : 0];
    };
    // This list may differ in length from the flags and stops at the shorter of the two; the
    // detail list was checked above to have exactly one flag per star.
    for (size_t i = 0; i < StarList.size() && i < flags.size(); ++i) star(StarList[i], i);
    for (size_t i = 0; i < StarListDetail.size(); ++i) star(StarListDetail[i], i);

    for (size_t i = 0; i < codes.size() && i < achieveList.size(); ++i) {
        if (engine::Label* label = achieveList[i].get()) label->text = AchievementText(codes[i]);
    }

    if (engine::Image* avatar = img_Player.get()) {
        if (std::shared_ptr<DataBasePets> pet = Infoinspector::GetPetsbyIndex(0)) avatar->sprite = pet->icon;
    }

    engine::Slider* bar = slider_Exp.get();
    engine::Label* level = txt_Level.get();
    if (!bundle || bar == nullptr || level == nullptr) return;
    std::shared_ptr<DataBasePlayer> player = Infoinspector::GetCurrentPlayer();
    if (!player) return;
    const int16_t L = player->Level;
    bar->SetValue(static_cast<float>(player->Exp));
    // Added in 64 bits and then clamped, because the sum of two large 32-bit amounts could
    // overflow.
    const int64_t grown = static_cast<int64_t>(player->Exp) + bundle->Exp;
    player->Exp = static_cast<int32_t>(
        std::clamp<int64_t>(grown, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    const int32_t limit = DataBaseManager::GetPlayerExpLimit(L);
    // Every step takes the limit of the level from before the battle.
    while (limit > 0 && player->Exp > limit && player->Level < std::numeric_limits<int16_t>::max()) {
        player->Level = static_cast<int16_t>(player->Level + 1);
        player->Exp -= limit;
    }
    LerpBar(bar, player->Exp, 0, limit);
    level->text = "Lv " + std::to_string(L);
}

// Without a parent object or a valid template the reward is dropped silently.
void BattleResult::AddRewardToList(const std::string& icon, int amount) {
    engine::Object* handler = rewardHandler.get();
    if (handler == nullptr || !RewardImgPrefab.valid()) return;
    engine::Object* entry = RewardImgPrefab.Instantiate(world(), handler);
    if (entry == nullptr) return;
    if (auto* image = entry->GetComponentInChildren<engine::Image>()) {
        image->color = engine::Color::white();
        image->sprite = icon;
    }
    if (auto* label = entry->GetComponentInChildren<engine::Label>()) label->text = std::to_string(amount);
}

// Sets the range before the task starts, as the task moves the bar within it. A null bar gives an
// empty handle.
engine::TaskHandle BattleResult::LerpBar(engine::Slider* bar, int target, int low, int limit) {
    if (bar == nullptr) return {};
    bar->SetRange(static_cast<float>(low), static_cast<float>(limit));
    return StartTask(LerpBarTask(engine::Ref<engine::Slider>(bar), target, limit));
}

// The bar is looked up again after every frame, so the task ends quietly if the bar has gone
// meanwhile. From 0 to a target of 16 the label shows 0, 7, 14 and 16, one a frame.
engine::Task BattleResult::LerpBarTask(engine::Ref<engine::Slider> bar, int target, int limit) {
    for (;;) {
        engine::Slider* slider = bar.get();
        if (slider == nullptr) co_return;
        const float value = slider->value();
        if (value > static_cast<float>(target)) co_return;
        if (auto* label = slider->object()->GetComponentInChildren<engine::Label>())
            label->text =
                std::to_string(static_cast<long long>(std::trunc(value))) + "/" + std::to_string(limit);
        // Tested after the label is written, so the final value is still shown before the task
        // ends.
        if (value >= static_cast<float>(target)) co_return;
        // The last step is cut to what remains, so the bar does not overshoot the target.
        slider->SetValue(value + std::min(static_cast<float>(kBarStep), static_cast<float>(target) - value));
        // A target beyond the bar's range is never reached: stop where the bar stops.
        if (slider->value() <= value) co_return;
        co_await engine::NextFrame();
    }
}

// A bad index or an empty button slot is logged and the action is discarded.
void BattleResult::SetButtonEvent(int index, std::function<void()> action) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[static_cast<size_t>(index)]) {
        engine::Log::Error("BattleResult: no button " + std::to_string(index) + " for its action");
        return;
    }
    buttons[static_cast<size_t>(index)]->onClick.AddListener(std::move(action));
}

void BattleResult::SetCondition(int index, bool isGet, const std::string& description) {
    if (index < 0 || index >= static_cast<int>(conditions.size())) return;
    conditions[static_cast<size_t>(index)] = {isGet, description};
}

}  // namespace Quorvale
