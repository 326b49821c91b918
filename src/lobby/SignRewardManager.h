#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/tables/IDataBase.h"
#include "engine/json/JsonRecord.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/ui/UIEventManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
}  // namespace engine
namespace Quorvale {
class IFarmContainer;
}
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class WatchUIManager;

// The lobby's daily sign-in calendar: one cell per day of the month with its reward and state.
// Today is signed once; a missed day can be signed again for a price. The server owns the
// calendar; the panel shows it and sends the two sign requests. A plain object the watch hub
// builds, hands its references and starts.
class SignRewardManager : public UIEventManager {
public:
    struct SignListData {
        int32_t Day = 0;
        std::string ItemType;
        int32_t ItemID = 0;
        int32_t Count = 0;
        std::string Status;

        static constexpr auto JsonFields() {
            using R = SignListData;
            return engine::JsonFields(engine::Field("Day", &R::Day), engine::Field("ItemType", &R::ItemType),
                                      engine::Field("ItemID", &R::ItemID), engine::Field("Count", &R::Count),
                                      engine::Field("Status", &R::Status));
        }
    };
    struct SignData {
        std::vector<SignListData> SignList;

        static constexpr auto JsonFields() {
            return engine::JsonFields(engine::Field("SignList", &SignData::SignList));
        }
    };
    // Declared for the two sign replies, whose bodies are not read.
    struct SignTodayData {
        int32_t Get = 0;
    };
    struct Re_SignData {
        int32_t Get = 0;
    };

    static constexpr float kPageFadeSeconds = 0.5f;
    static constexpr float kBoxFadeSeconds = 0.25f;
    static constexpr float kRewardMsgFadeSeconds = 0.2f;
    // A month's calendar is a few kilobytes; a larger reply is refused before it is parsed.
    static constexpr size_t kMaxReplyBytes = 64u * 1024u;
    // The price of a re-sign, shown in the question only; the server takes it.
    static constexpr int kReSignPrice = 100;

    // The hidden page "SignRewardCG" under parent with `cells` day cells under "SignBtnParent",
    // each with its six children, and the reward message, confirmation and error boxes, kept in
    // the hub's fields of the same names, which it hands on.
    static void BuildScene(engine::Object* parent, int cells, WatchUIManager& hub);

    SignRewardManager();
    ~SignRewardManager() override;
    SignRewardManager(const SignRewardManager&) = delete;
    SignRewardManager& operator=(const SignRewardManager&) = delete;

    void Initialize();
    void SetSignState(int _sort, const SignListData& _sld, const Quorvale::IDataBasePtr& _idb);
    void SetSignRewardImg(int _sort, const std::string& _sprite);
    void SetFeb(int _dayCount);
    void GetRewardMsg(int _sort, const SignListData& _sld, const Quorvale::IDataBasePtr& _idb);
    void FadeInSignRewardPage();
    void FadeOutSignRewardPage();

    WatchUIManager* watch = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    engine::Button* _buttonSign = nullptr;
    engine::CanvasGroup* _SignRewardCG = nullptr;
    std::vector<engine::Label*> _DayText;
    std::vector<engine::Button*> _SignBtns;
    std::vector<engine::Image*> _RewardImage;
    std::vector<engine::Image*> _RewardShadowImage;  // not used
    std::vector<engine::Object*> _Re_SignCG;
    std::vector<engine::Object*> _Hints;
    std::vector<engine::Object*> _GetCG;
    std::vector<engine::Object*> _GetText;
    engine::Button* _Exit_DailyRewardBTN = nullptr;
    engine::CanvasGroup* _RewardMsgCG = nullptr;
    engine::Image* _Item_Img = nullptr;
    engine::Label* _ItemText = nullptr;
    engine::Button* _Exit_RewardMsgBTN = nullptr;
    engine::Label* _CountText = nullptr;
    engine::CanvasGroup* _ConfirmMsg_CG = nullptr;
    engine::Label* _ConfirmTitleText = nullptr;
    engine::Button* _SignYesBtn = nullptr;
    engine::Button* _SignNoBtn = nullptr;
    engine::CanvasGroup* _ErrorMsg_CG = nullptr;  // nothing opens it
    engine::Button* _Exit_ErrorMsgBtn = nullptr;
    engine::Label* _ErrorMsgText = nullptr;              // not used
    Quorvale::IFarmContainer* _farmContainer = nullptr;  // not used
    WatchUIManager* _WatchUIManager = nullptr;           // not used
    SignData _signData;
    std::vector<engine::Button*> _SignBtn;  // not used
    std::string URL;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string strReward_ReSign1 = "Spend";
    std::string strReward_ReSign2 = ":re-sign？";
    std::string strSCoin = "Coin";

    bool initialized() const { return initialized_; }
    // The cells every per-cell array has an entry for.
    size_t CellCount() const;

private:
    // What a cell's four children and its button show.
    struct Look {
        bool reSign, hint, get, getCheck, interactable;
    };
    static constexpr Look kLookA{false, true, false, false, true};
    static constexpr Look kLookP{true, false, false, false, true};
    static constexpr Look kLookF{false, false, false, false, false};
    static constexpr Look kLookY{false, false, true, true, false};
    static constexpr Look kLookD{false, true, false, true, false};

    void LocalizeTexts();
    void OnCalendarReply(const std::string& body);
    void OnCalendarFailure(const Message_JsonBundle& error);
    void ShowSignFailure(const Message_JsonBundle& error);
    void SignToday(int _sort, const SignListData& _sld, const Quorvale::IDataBasePtr& _idb);
    void AskReSign(int _sort, const SignListData& _sld, const Quorvale::IDataBasePtr& _idb);
    void ReSign(int _sort, const SignListData& _sld, const Quorvale::IDataBasePtr& _idb);
    void ApplyLook(int _sort, const Look& look);
    void SetInteractable(int _sort, bool interactable);
    bool IsCell(int _sort, const char* operation) const;
    // GET on the base URL and api with the login token; false (logged) without an HTTP client.
    bool Get(const std::string& api, std::function<void(SignRewardManager&, const std::string&)> success,
             std::function<void(SignRewardManager&, const Message_JsonBundle&)> fail);

    // Listeners and replies check it, so nothing runs on a panel that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
};
