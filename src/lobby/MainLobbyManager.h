#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/standins/Physics.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/TweenSequence.h"
#include "lobby/UsedItem.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Object;
class Toggle;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class SignRewardManager;
class UIEventManager;
class WanderingSystem;
class WatchUIManager;

namespace Quorvale {

class IFarmContainer;

// The main lobby's scene manager. When the lobby state begins it fetches the role's farm, player,
// bag, pets and teams into the store, starts the lobby music and wires the farm's view switch,
// seed bag and waterer; each frame it turns a held press in the farm view into the Active call of
// the tappable object under the pointer. The scene is ready at once, without waiting for replies.
class MainLobbyManager : public ISceneManager {
public:
    // A held press reaches objects at most this far from the camera.
    static constexpr float kPressRayLength = 100.f;
    static constexpr float kViewSwitchSeconds = 0.5f;
    // Replies above this are refused before they are parsed.
    static constexpr size_t kMaxReplyBytes = 4u * 1024u * 1024u;
    // The picked row's button colour.
    static constexpr float kPickedRed = 0.99f, kPickedGreen = 0.77f, kPickedBlue = 0.24f;
    // Children of a seed row, by position.
    static constexpr int kRowFrame = 0, kRowIcon = 2, kRowName = 3, kRowTime = 4, kRowCount = 6,
                         kRowAnimatedFrame = 7;

    void StateBegin() override;
    void StateEnd() override {}
    void StateUpdate() override;

    void Initialize();
    void InitializeFarmFields();
    void GetFarm_Info();
    void SetFarmInfo();
    void GetPlayer_Info();
    void GetBag_Info();
    engine::Task GetPet_Info();
    void InitializeButton();
    void InitializeToggle();
    void AimToObject(engine::Object* tran);
    void AimToBackAndForth(engine::Object* transform, bool state);
    void AimToFram();
    void AimToLobby();
    void SetSeedBag();
    void SelectSeed();
    void ClearSelectSeed();
    void SetPlayerIdle();
    void EventToggleWaterer(bool flog);
    void UpdateSeedBagByItemID(int itemId);
    void UpdateSeedList();
    void UpdateSeedList(int index);
    void SetFarmFileds();
    void SetSingleFarmFields(int _index);
    void ResetFarm();
    UsedItem* getCurrentItem() { return &currentItem; }
    void addSeedsToList() {}
    void playHomelandAudio();
    void playFarmActionAudio(int index);

    // A growing time as the seed row shows it: hours of the day part, minutes, seconds.
    static std::string FormatNeedTime(float seconds);
    // name with every occurrence of word removed.
    static std::string RemoveWord(std::string name, const std::string& word);

    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    WatchUIManager* _watchUIManager = nullptr;    // scene
    WanderingSystem* _wanderingSystem = nullptr;  // scene
    SignRewardManager* _signRewardManager = nullptr;
    std::string URL;
    engine::Object* transformLobby = nullptr;     // scene
    engine::Object* transformFarm = nullptr;      // scene
    engine::Button* buttonOpenFarm = nullptr;     // scene
    engine::Button* buttonCloseFarm = nullptr;    // scene
    IFarmContainer* farmContainer = nullptr;      // scene
    engine::Object* objSeedBag = nullptr;         // scene
    engine::Object* SeedBagContainer = nullptr;   // scene
    engine::Toggle* toggleWaterer = nullptr;      // scene
    engine::Animator* animatorWaterer = nullptr;  // scene
    engine::RaycastHit hit;
    engine::ObjectTemplate btn_Seed;            // scene
    std::vector<std::string> spriteSeedButton;  // scene; nothing reads it
    UsedItem currentItem;
    std::vector<engine::Object*> seedList;
    std::vector<int32_t> seedIndexList;
    std::vector<std::shared_ptr<IDataBaseInventoryItem>> m_list;
    engine::TweenSequence camtween;
    engine::CanvasGroup* NoSeedMsgText_CG = nullptr;  // scene
    bool _isConnectFail = false;
    bool _CanTouchFarm = false;
    bool _isPetDone = false;
    bool _isTeamDone = false;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string DelSeed = "Seeds";
    int32_t seedListindex = -1;

private:
    // The start cannot go on: the popup leads back to login or out.
    void ShowCannotStart();
    enum class Handler { A, B, C };
    using Success = void (MainLobbyManager::*)(const std::string& body);

    void Fetch(int code, Success success, Handler handler);
    void OnFarmReply(const std::string& body);
    void OnPlayerReply(const std::string& body);
    void OnBagReply(const std::string& body);
    void OnPetReply(const std::string& body);
    void OnTeamReply(const std::string& body);
    void OnFailure(Handler handler, const Message_JsonBundle& error);
    void MarkRow(engine::Object* row, bool picked);
    void WriteRowCount(engine::Object* row, int32_t itemId);
};

}  // namespace Quorvale
