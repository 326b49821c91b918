#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/standins/Animator.h"
#include "engine/tasks/Task.h"
#include "park/EntertainmentBaseSystem.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
}  // namespace engine
struct Message_JsonBundle;

// The lucky-spin wheel: nine sectors with their prizes, a log of the latest wins, and a spin that
// the server draws and charges. Its prize list and win log decide when the park scene is ready.
class EntertainmentLuckySpinSystem : public EntertainmentBaseSystem,
                                     public std::enable_shared_from_this<EntertainmentLuckySpinSystem> {
public:
    static constexpr int kSectors = 9;
    static constexpr int kLogLines = 5;
    static constexpr int kDefaultPrice = 300;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr size_t kMaxReplyBytes = 256 * 1024;

    void Initialize() override;
    void InitializeUIComponent();
    void InitializeGameRewardList() override;
    void InitializeGameWinLog() override;
    void BackInitial() override;
    bool WaitForSceneInitialize() const { return isGameRoulette_LuckySpin && isGameWinLog_LuckySpin; }
    engine::Task Event_Lot();
    engine::Task Event_Back();
    void Event_ResultConfirm();
    bool IsAnimationShowFinish();
    void PlaySoundEffect();
    void Inspection() const;

    // The reply handlers, as the requests' callbacks run them; false when the reply is refused.
    bool OnRewardList(const std::string& body);
    bool OnWinLog(const std::string& body);
    // The reply of a spin: a sector of the wheel and readable, or refused.
    bool OnSpinReply(const std::string& body);
    // A win-log line: "MM/dd HH:mm   <name>X<count>".
    static std::string WinLogLine(const std::string& time, const std::string& name, int count);
    // The price of a spin as its label shows it, else kDefaultPrice.
    static int PriceOf(const std::string& label);

    engine::CanvasGroup* canvasGroupEntertainmentLuckySpin = nullptr;
    engine::Animator* animatorSpin = nullptr;
    std::vector<engine::Image*> imagesAwardedOdds;
    std::vector<engine::Label*> tmpAwardedOdds;
    std::vector<engine::Label*> textAwardedLog;
    engine::Button* btnDescription_LuckySpin = nullptr;
    engine::Button* btnBack_LuckySpin = nullptr;
    engine::Button* btnPlay_LuckySpin = nullptr;
    engine::CanvasGroup* canvasGroupDescription_LuckySpin = nullptr;
    engine::Button* btnBack_Description_LuckySpin = nullptr;
    engine::CanvasGroup* canvasGroupResult_LuckySpin = nullptr;
    engine::Button* btnBack_Result_LuckySpin = nullptr;
    engine::Image* imageFrame_AwardedColor_LuckySpin = nullptr;
    engine::Image* imageFrame_AwardedOdds_LuckySpin = nullptr;
    engine::Label* tmpIconCount_Result_LuckySpin = nullptr;
    engine::Label* tmpAwardedOdds_Result_LuckySpin = nullptr;
    engine::Label* tmpCount_Result_LuckySpin = nullptr;
    engine::Label* tmpCount_Cost_LuckySpin = nullptr;
    engine::Object* fxSparkleArea_Result_LuckySpin = nullptr;
    std::vector<std::string> spritesFrame_AwardedColor_LuckySpin;
    engine::Label* tmpTitle_LuckySpin = nullptr;
    engine::Label* tmpPlayTitle_LuckySpin = nullptr;
    engine::Label* tmpAwardedOddsTitle_LuckySpin = nullptr;
    engine::Label* tmpAwardedLogTitle_LuckySpin = nullptr;
    engine::Label* tmpTitle_Description_LuckySpin = nullptr;
    engine::Label* tmpBtnBack_Description_LuckySpin = nullptr;
    engine::Label* tmpSubTitle_Description_LuckySpin = nullptr;
    engine::Label* tmpContainer_Description_LuckySpin = nullptr;
    engine::Label* tmpTitle_Result_LuckySpin = nullptr;
    engine::Label* tmpBtnBack_Result_LuckySpin = nullptr;

    engine::Animator::StateInfo animatorStateInfo;
    float StartSpinTime = 1.f;
    float SpiningTime = 5.5f;
    float StopSpinTime = 1.f;
    bool isGameRoulette_LuckySpin = false;
    bool isGameWinLog_LuckySpin = false;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";

private:
    void Localize();
    void Fade(engine::CanvasGroup* group, bool in);
    void SendWinLog();
    // The park's error popup; `stranded` marks a failure that would leave the player in the loading
    // wait, so a popup without a way on returns to the lobby.
    void ShowError(const Message_JsonBundle& error, bool stranded);
    void RefuseReply(const std::string& api);
    engine::Task SoundSequence();
};
