#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/records/EventKanbanData.h"
#include "data/records/ExBundle_JsonBundle.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/widgets/RowCacheScrollList.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
}  // namespace engine
namespace Quorvale {
class DataBaseManager;
class IDataBase;
}  // namespace Quorvale
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class DataBaseEventKanban;
class UIEventManager;
class WatchUIManager;

// The exchange events: a main page of event boards from the event table, and for the board
// tapped an exchange page whose rows come from the game server. A row can be redeemed when the
// player holds enough of its cost item; the server takes the cost and the hub refetches what
// changed. A plain object the watch hub builds, wires and starts.
class GameEventManager {
public:
    // Replies above this are refused before they are parsed.
    static constexpr size_t kMaxReplyBytes = 1024u * 1024u;
    // Rows of one exchange table past this are dropped (logged).
    static constexpr size_t kMaxExchangeRows = 1000;
    static constexpr int kBoardRowHeight = 342;
    static constexpr int kRewardRowHeight = 200;
    static constexpr float kFadeSeconds = 0.25f;

    // Builds both hidden pages under parent (lists, row templates, titles, title picture, back
    // buttons), loads the event table of the content and hands all of it to the hub's fields.
    static void BuildScene(engine::Object* parent, WatchUIManager& hub);

    GameEventManager();
    ~GameEventManager();
    GameEventManager(const GameEventManager&) = delete;
    GameEventManager& operator=(const GameEventManager&) = delete;

    void Initialize();
    // (Re)loads the exchange tables of the shown events and rebuilds the board list.
    void SetEventReward();
    void InitializeEventRewardTable();
    void OnFillItem_MainPage(int index, engine::Object* view, const RowCacheScrollList::Images& images,
                             const RowCacheScrollList::Labels& labels,
                             const RowCacheScrollList::Buttons& buttons);
    int OnHeightItem_MainPage(int /*index*/) const { return kBoardRowHeight; }
    void OnFillItem_Reward(int index, engine::Object* view, const RowCacheScrollList::Images& images,
                           const RowCacheScrollList::Labels& labels,
                           const RowCacheScrollList::Buttons& buttons);
    int OnHeightItem_Reward(int /*index*/) const { return kRewardRowHeight; }
    // Sends one redemption; the button is not used.
    void Exchange(const std::string& _api, const ExBundle_JsonBundle& _exBundle, engine::Button* _button);
    // Opens the exchange page of board `index` (the board's tap).
    void OpenBoard(int index);

    // The name a player reads for an item: its language text, else its table name; "#" and the
    // ID when the tables hold no record for it.
    std::string ItemName(const Quorvale::IDataBase* record, int32_t itemID) const;

    Quorvale::DataBaseManager* dataBaseManager = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    WatchUIManager* watch = nullptr;
    RowCacheScrollList* scroll_Main = nullptr;
    RowCacheScrollList* scroll_Reward = nullptr;
    UIEventManager* uIEventManager = nullptr;
    engine::CanvasGroup* canvasGroupEventMainPage = nullptr;
    engine::CanvasGroup* canvasGroupEventRewardPage = nullptr;
    engine::Label* textTitleMain = nullptr;  // not written
    engine::Label* textTitleReward = nullptr;
    engine::Button* btnBackMain = nullptr;
    engine::Button* btnBackReward = nullptr;
    engine::Image* imageTitleReward = nullptr;
    std::shared_ptr<DataBaseEventKanban> dataBaseEventKanban;
    Message_JsonBundle _errorReward;
    std::string NowEventID;
    std::vector<EventKanbanData> _eventKanbanData;
    std::map<std::string, std::vector<ExBundle_JsonBundle>> dictionaryEventRewardTable;
    std::vector<ExBundle_JsonBundle> tableEventReward;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string Item_Seed = "Seed";
    std::string Redeem = "Redeem";
    std::string aPiece = "PC";
    std::string strGet = "Get";
    std::string Redeem_Title = "Are you redeem?";
    std::string Redeem_Memo1 = "Pay attention to whether the number of seeds is enough,";
    std::string Redeem_Memo2 = "warnning the seeds are used up.";

    bool initialized() const { return initialized_; }

private:
    void LocalizeTexts();
    void WireLists();
    void RequestTable(const std::string& eventID);
    void OnTableReply(const std::string& eventID, const std::string& body);
    void OnRedeemed(const ExBundle_JsonBundle& row);
    void OnRedeemFailed(const Message_JsonBundle& error);
    void Confirm(const std::string& api, const ExBundle_JsonBundle& row);
    void ShowFailure(const Message_JsonBundle& error) const;
    // Judges the open table's rows again from the holdings as they stand now.
    void RefillRewardRows();
    std::string LanguageText(const std::string& key) const;

    // Callbacks left on scene widgets, the HTTP client and popups check it, so they do nothing once
    // the panel is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool listsWired_ = false;
    bool initialized_ = false;
};
