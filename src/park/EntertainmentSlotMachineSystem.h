#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/tasks/Task.h"
#include "park/EntertainmentBaseSystem.h"
#include "park/SlotReplies.h"

namespace engine {
class CanvasGroup;
}
class EntertainmentSlotController;
struct Message_JsonBundle;

// The park's slot machine: connects the slot screen to the server (prize table, log, spins) and
// to the park's balance panel. The server draws and charges each spin; the price is taken from the
// panel at once and the server's balances shown when one of the screen's popups closes.
class EntertainmentSlotMachineSystem : public EntertainmentBaseSystem,
                                       public std::enable_shared_from_this<EntertainmentSlotMachineSystem> {
public:
    static constexpr int kDefaultPrice = 1000;
    static constexpr size_t kMaxReplyBytes = SlotReplies::kMaxReplyBytes;

    void Initialize() override;
    void InitializeGameRewardList() override;
    void InitializeGameWinLog() override;
    void StartGame();
    engine::Task Event_Back();
    // Nothing sets the flags, and the park's readiness does not ask.
    bool WaitForSceneInitialize() const { return isGameRoulette_LuckySpin && isGameWinLog_LuckySpin; }
    void PlaySoundEffect();  // nothing calls it

    // The reply handlers, as the requests' callbacks run them; false when the reply is refused.
    bool OnRewardList(const std::string& body);
    bool OnWinLog(const std::string& body);
    bool OnSpinReply(const std::string& body);
    // The price of a spin as its label shows it, else kDefaultPrice.
    static int PriceOf(const std::string& label);

    EntertainmentSlotController* slotController = nullptr;
    engine::CanvasGroup* canvasGroupEntertainmentSlot = nullptr;
    std::function<bool()> waitUntil_Event_Back;
    bool wait = false;
    float StartSpinTime = 1.f;
    float SpiningTime = 5.5f;
    float StopSpinTime = 1.f;
    bool isGameRoulette_LuckySpin = false;
    bool isGameWinLog_LuckySpin = false;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;  // nothing loads it
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";

private:
    void ShowError(const Message_JsonBundle& error);
    Message_JsonBundle Unreadable(const std::string& api) const;
    void SpinFailed(const Message_JsonBundle& error);
    engine::Task SoundSequence();
};
