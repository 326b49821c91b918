#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "lobby/IFarmfield.h"
#include "net/http/Message_JsonBundle.h"

namespace engine {
class Animator;
class Object;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
struct DateTime;
struct Vector3;
}  // namespace engine
namespace Quorvale {
class MainLobbyManager;
class UsedItem;
namespace HttpConnection {
class HttpConnection;
}
namespace common {
class DataBaseSeed;
}
}  // namespace Quorvale
class FarmContainer;

// One farm plot of the lobby. It keeps the plot's growing state, shows it (soil look, seed or crop
// model, state icon, a countdown while held) and changes it on the game server with the sow, water
// and harvest requests. Local state follows the server's answer, except that a sow takes its seed out
// of the bag before it is sent and a harvest makes the plot unavailable before it is sent; a sow or
// harvest that fails or is refused puts that back.
class Farmfield : public Quorvale::IFarmfield {
public:
    // A held press above this long shows the countdown.
    static constexpr float kShowTimerAfter = 0.25f;
    static constexpr float kLabelFadeSeconds = 0.25f;
    static constexpr float kBackToEmptySeconds = 3.f;
    // The bag holds at most 99,999 of a seed; a harvest adds up to 2.
    static constexpr int32_t kSeedLimit = 99998;
    static constexpr float kIconRaise = 1.5f;
    // Icon entries: needs water, growing, harvested, ripe, empty (1 and 3 are not used).
    static constexpr int kIconNeedWater = 0, kIconGrowing = 2, kIconHarvested = 4, kIconRipe = 5,
                         kIconEmpty = 6;
    static constexpr size_t kIconPictures = 7;

    // The countdown label's text: hours of the day part, minutes, seconds ("HH:MM:SS"), or
    // "--:--:--" once the time is a second or more below zero.
    static std::string FormatCountdown(float seconds);

    void SetUIHandler(engine::Object* parent);
    void Initialize();
    void Cultivated() override;
    void Setup(std::shared_ptr<FarmfieldInfo> remoteData) override;
    void Active() override;
    void ActiveByItems(Quorvale::UsedItem*) override {}
    void ChangeSeedToCrops();
    void SpreadSeed(Quorvale::UsedItem* item);
    void Watering();
    void HarvestAndGetReward();
    void CoHarvestAndGetReward();
    void setFarmFiledSoilState(const std::string& look);
    void UpdateFarmState();
    void CropGrowCount();
    void ShowTimerText();
    void hideTimerText();
    void ClearActiveObject();
    void UpdateSeedBagByItemID(int itemID);
    void playFarmActionAudio(int n);
    std::shared_ptr<FarmfieldInfo> GetStatus() const { return tCurrentStatus; }
    void DisplayGrowTime();
    void WaitCanGrow();
    // Turns the icon's pivot to look at the point.
    void SetIconAngle(const engine::Vector3& point);
    // Whole seconds from 1970-01-01 00:00 to the date; GetTimeStpLocal counts from 1970-01-01
    // 00:00 UTC as local time shows it, so a local date gives its Unix time.
    static int64_t GetTimeStp(const engine::DateTime& date);
    static int64_t GetTimeStpLocal(const engine::DateTime& date);

    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    std::string URL;
    FarmFiedState farmfiedState = FarmFiedState::NoSeed;
    int32_t seedItemID = -1;
    std::shared_ptr<Quorvale::common::DataBaseSeed> seedinfo;
    float ActivitySec = 0;
    FarmContainer* farmContainer = nullptr;
    Quorvale::MainLobbyManager* _MainLBMa = nullptr;
    int index = -1;
    std::string farm_dry = "farm_dry", farm_wet = "farm_wet";  // scene: the soil meshes
    engine::ObjectTemplate FarmIconTemplate;                   // scene: the state icon
    engine::Object* uiState = nullptr;
    std::array<std::string, kIconPictures> StateImg;  // scene: the icon's pictures by entry
    int iconEntry = kIconEmpty;
    engine::Object* FarmIconTrans = nullptr;  // scene
    // scene: the planting and watering marks on the soil, each under a sprite mask
    engine::SpriteRenderer* WateringRd = nullptr;
    engine::SpriteRenderer* PlantingRd = nullptr;
    engine::Animator* TimerAnim = nullptr;          // scene
    engine::Object* CropTrans = nullptr;            // scene
    engine::ParticleSystem* waterParsys = nullptr;  // scene
    std::string soilLook;                           // the last look given
    engine::TextMesh* ItemNameText = nullptr;       // scene
    engine::TextMesh* TimerText = nullptr;          // scene
    bool _CountStart = false;
    int activeCalls = 0;  // taps that reached the plot while it takes part
    static bool _isCloseQuantityHint;
    std::string TipTitle = "Tip", strbtnConfirm = "Confirm", strbtnCacnel = "Cancel",
                OneSeed = "Only get one seed! Are you harvest?",
                MaxSeed = "Unable to collect seed anymore,please sell the seeds before harvesting",
                DelSeed = "Seeds";
    Message_JsonBundle harvestWarning_JBundle;
    std::vector<std::function<void()>> harvestWarning_action;

protected:
    void OnFrame() override;

private:
    enum class Request { Grow, Water, Harvest };
    void Send(Request request, int32_t itemId, std::function<void(const std::string&)> success,
              std::function<void()> failed);
    void OnRequestFailed(const Message_JsonBundle& error);
    void SetIcon(int entry);
    void PlaceModel(const std::string& model, bool ripe);
    void SetLabelColor(float alpha);
    engine::Task DisplayGrowTimeIE();
    engine::Task ShowTimerTextIE();
    engine::Task hideTimerTextIE();
    engine::Task CropGrowCountIE();
    engine::Task WaitUntilAvailable();
    void Restart(engine::TaskHandle& handle, engine::Task task);

    engine::TaskHandle ShowTimerTextIEnum, hideTimerTextIEnum, CropGrowCountIE_, holdTask_, backToEmpty_;
};
