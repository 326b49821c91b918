#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "wire/records/ResponeResultBundle.h"

namespace engine {
class Button;
class Image;
class Label;
class Slider;
}  // namespace engine

namespace Quorvale {

// The turn battle's result panel (win and lose templates): rewards, experience and coins gained,
// stars and achievement texts, the avatar, and the experience bar with the level. The battle
// wires the buttons' actions.
class BattleResult : public engine::Component {
public:
    static constexpr const char* kFlagCountWarning = "關卡結果 條件數量異常";
    static constexpr const char* kUnknownAchievement = "未知的完成條件";
    // Experience the bar gains per frame.
    static constexpr int kBarStep = 7;

    struct condition {
        bool isGet = false;
        std::string description;
    };

    engine::ObjectTemplate RewardImgPrefab;
    std::vector<engine::Ref<engine::Image>> StarList;
    std::vector<engine::Ref<engine::Image>> StarListDetail;
    std::array<std::string, 2> img_star;
    engine::Ref<engine::Object> rewardHandler;
    engine::Ref<engine::Label> txt_EXP;
    engine::Ref<engine::Label> txt_Coin;
    engine::Ref<engine::Label> txt_Level;
    std::vector<engine::Ref<engine::Label>> achieveList;
    engine::Ref<engine::Image> img_Player;
    engine::Ref<engine::Slider> slider_Exp;
    std::array<condition, 3> conditions;
    std::vector<engine::Ref<engine::Button>> buttons;

    void SetResult(const std::optional<Tanglow::Common::ResponeResultBundle>& bundle,
                   const std::vector<bool>& flags, const std::vector<std::string>& codes);
    void AddRewardToList(const std::string& icon, int amount);
    // Runs the bar up to target, a step a frame, on a range of low to limit.
    engine::TaskHandle LerpBar(engine::Slider* bar, int target, int low, int limit);
    void SetButtonEvent(int index, std::function<void()> action);
    void SetCondition(int index, bool isGet, const std::string& description);

    // The achievement text of a stage code ("1" to "11").
    static std::string AchievementText(const std::string& code);

private:
    engine::Task LerpBarTask(engine::Ref<engine::Slider> bar, int target, int limit);
};

}  // namespace Quorvale
