#pragma once
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/standins/AudioClip.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "entry/PlayerState.h"
#include "net/http/APICode.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class AudioSource;
class Button;
class InputField;
class Label;
class Object;
class RichLabel;
class UiRect;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
namespace QZV_Script {
class QZVPageControl;
}
class GameLoop;
struct Message_JsonBundle;

// The role-selection scene: lists the account's roles from the server, creates one while the
// account has none, deletes it, enters the game with it (a change request that hands back the
// role's token, then the lobby) and backs out to the login scene with a logout.
class SelectPlayerManager : public ISceneManager {
public:
    // Looks with a model of their own (EB, EG); only these can be created.
    static constexpr int kCreatableLooks = 2;
    // What the name field takes; the server decides what it accepts.
    static constexpr int kNameCharacterLimit = 24;

    GameLoop* gameLoop = nullptr;
    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    std::string httpURL;
    std::vector<std::shared_ptr<Quorvale::DataBasePlayer>> players;
    engine::Ref<engine::Object> Select;
    engine::Ref<engine::Object> Create;
    engine::Ref<engine::Object> Delete;
    engine::Ref<engine::AudioSource> audioSelect;
    std::vector<engine::AudioClip> audioSelectClips;
    engine::ObjectTemplate character_prefab;
    engine::Ref<engine::UiRect> RectChild_Select;
    engine::Ref<QZV_Script::QZVPageControl> _qzvpageCon_Select;
    engine::Ref<engine::UiRect> RectChild_Create;
    engine::Ref<QZV_Script::QZVPageControl> _qzvpageCon_Create;
    std::vector<std::string> full_sprite;
    std::vector<engine::ObjectTemplate> Prefab_CharactorTD;
    engine::Ref<engine::Label> txt_charName;
    engine::Ref<engine::RichLabel> txt_playerLevel;
    engine::Ref<engine::RichLabel> txt_playerGoldCoin;
    engine::Ref<engine::RichLabel> txt_playerCoin;
    engine::Ref<engine::Label> txt_playerLastTime;
    engine::Ref<engine::Button> btn_create;
    engine::Ref<engine::Button> btn_delete;
    engine::Ref<engine::Button> btn_Select;
    engine::Ref<engine::Button> btn_backSelect;
    engine::Ref<engine::InputField> input_name;
    engine::Ref<engine::Button> btn_CreatePlayer;
    engine::Ref<engine::Button> btn_backCreate;
    engine::Ref<engine::Label> txt_rolename;
    engine::Ref<engine::Label> txt_decri;
    engine::Ref<engine::Button> btn_DeletePlayer;
    engine::Ref<engine::Button> btn_OffDelete;
    PlayerState playerState = PlayerState::Select;
    int currentIndex = 0;
    int createIndex = 0;
    engine::WaitSeconds waitForSeconds1{1.f};
    bool isInitializePlayerRole = false;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string last_logintime = "Last login：";
    std::string CreateRoleMemo = "Succeeded";
    std::string DeleteRoleMessage = "Deleted";
    std::string ErrorTitle = "Warning";
    std::string ErrorCreateError = "Limit-one role";
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string TipTitle = "Tip";
    std::string TipCreateMemo = "Create Role";
    // Shown when the trimmed name is empty; nothing is sent then.
    std::string ErrorEmptyName = "Enter a name";
    std::smatch match;  // not used

    void StateBegin() override;
    void StateEnd() override {}
    void StateUpdate() override {}

    // Fails (throws, so the state machine quits) when the language file yields no record.
    void Initialize();
    void InitializePlayerRole();
    void ListPlayer();
    void UpdateChacterInfo();
    void ListCreater();
    void UpdateCharactorStory();
    void UpdateSelectData();
    void UpdateCreateData();
    void OpenSelect();
    void CheckMainButton();
    void OpenCreate();
    engine::Task GetNPCIntro();
    void CheckCharacter();
    void Click_Create();
    void Click_Delete();
    void SetSelectPageButton(bool state);
    void SetDeletePage(bool state);
    void StartGame();
    engine::Task StartGameProcess();

    // The role slot behind each page of the select strip, in page order.
    const std::vector<int>& selectSlots() const { return selectSlots_; }
    // The name as it is sent: without white space (ASCII or ideographic) at either end.
    static std::string TrimName(std::string_view name);
    // "N0": a whole number with group separators ("1,234,567").
    static std::string GroupDigits(long long value);

protected:
    engine::Task WaitForSceneInitialize() override;

private:
    void OnRoles(const std::string& body);
    void OnRolesDeleted(const std::string& body);
    void OnRoleCreated(const std::string& body);
    void OnIntroduction(const std::string& body);
    void OnChanged(const std::string& body);
    // The role list's and the introduction table's failure: PopupError or PopupConnection by Level.
    void ShowSharedFailure(const Message_JsonBundle& error);
    // PopupError with the record and the Retry/Cancel captions.
    void ShowError(const Message_JsonBundle& error);
    void ShowNotice(const std::string& title, const std::string& memo, const std::string& err);
    // The client's own record for a 200 whose body is not the reply it should be.
    Message_JsonBundle UnreadableReply(const std::string& api) const;
    std::string GetAPI(Quorvale::HttpConnection::APICode code) const;
    void SetCreatePageButtons(bool state);
    // Empties a strip's content at once and puts the strip back on its first page.
    static void ResetStrip(QZV_Script::QZVPageControl* strip, engine::UiRect* content);
    // Lays the strip out and puts page i at x = i page widths from the strip's left edge.
    static void LayOutPages(QZV_Script::QZVPageControl* strip);
    void AddModel(engine::Object* entry, size_t look);

    std::vector<int> selectSlots_;
    // A creation is in flight: a late page event must not free its button.
    bool creating_ = false;
};
