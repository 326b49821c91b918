/*
 * Runs the event boards and their exchange pages. BuildScene makes both pages, hidden, in the
 * hub's fields; Initialize loads texts and wires the back buttons; SetEventReward picks the
 * boards, requests each one's exchange table and fills the board list. Replies come later and are
 * stored by event ID, and opening a board copies its table into the rows on show. A click on a
 * payable row goes through Confirm and Exchange to OnRedeemed or OnRedeemFailed. The network,
 * click and popup callbacks hold a weak pointer to alive_ and do nothing once it has expired.
 */
#include "lobby/GameEventManager.h"

#include <functional>
#include <string_view>
#include <utility>

#include "data/content/DataBaseContentLoader.h"
#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/records/EventExReward_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseEventKanban.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/IDataBase.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

using engine::UiBuilder;

// Empty, or only blanks (ASCII white space and the ideographic space).
bool IsBlank(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            ++i;
        } else if (text.substr(i, 3) == "\xE3\x80\x80") {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

std::string RemoveAll(std::string text, const std::string& word) {
    // An empty word is found at every position and erases nothing, so the loop below would never
    // end.
    if (word.empty()) return text;
    // The search goes on from the place of the erasure, because the text behind it has moved up:
    // taking "ab" out of "xabab" erases at 1, finds the next one at 1 again and leaves "x".
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
    return text;
}

// The popup of the panel's own failures and notices: one Level part, one button.
std::string EventPopupNameFor(const std::string& level) {
    // Any count of parts other than one, none included, takes the second popup.
    return PopupContentDataSystem::SplitLevel(level).size() == 1 ? "PopupEvent" : "UIPopupEvent";
}

engine::CanvasGroup* HiddenPage(engine::Object* parent, const std::string& name) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, {1000.f, 1400.f});
    auto* group = page->GetComponent<engine::CanvasGroup>();
    // The page object is hidden by its alpha alone and stays as it was made otherwise, so raycasts
    // must be turned off too: an invisible page would still catch the clicks meant for what lies
    // under it. FadeInOut is what brings a page in and out later.
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

RowCacheScrollList* MakeList(engine::Object* page, const std::string& name, engine::ObjectTemplate row) {
    const engine::Vector2 size{960.f, 1160.f};
    engine::ScrollView* scroll = UiBuilder::CreateScrollView(page, name, {0.f, -80.f}, size, {size.x, 0.f});
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* list = scroll->object()->AddComponent<RowCacheScrollList>();
    list->Prefab = std::move(row);
    return list;
}

// A row's rectangle with its pivot at the top, as the list sets it: parts placed from its centre
// before then would move down half a row.
void RowRect(engine::Object* row, float height) {
    auto* rect = row->AddComponent<engine::UiRect>();
    rect->pivot = {0.5f, 1.f};
    rect->extraSize = {960.f, height};
}

// A board: picture 0 the board, label 0 its caption, button 0 over the whole row.
engine::ObjectTemplate BoardRowTemplate() {
    return engine::ObjectTemplate("BoardRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("BoardRow");
        RowRect(row, 342.f);
        // The picture and the caption let raycasts through, so a click anywhere on the board
        // reaches the button that covers it.
        UiBuilder::CreateImage(row, "Board", {0.f, 0.f}, {940.f, 330.f})->raycastTarget = false;
        UiBuilder::CreateLabel(row, "Name", "", {0.f, -130.f}, {900.f, 60.f})->raycastTarget = false;
        engine::Button* open = UiBuilder::CreateButton(row, "BtnBoard", "", {0.f, 0.f}, {940.f, 330.f});
        // The button lies over the board picture, so its own image is made clear to let the
        // picture show.
        open->object()->GetComponent<engine::Image>()->color = engine::Color::clear();
        return row;
    });
}

// An exchange row: pictures 0 to 2 the back, the frame and the cost item's icon; labels 0 to 2
// the item's name, the cost and the redeem button's caption.
engine::ObjectTemplate RewardRowTemplate() {
    return engine::ObjectTemplate("RewardRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("RewardRow");
        RowRect(row, 200.f);
        // The parts are made in the order of their indexes, with the row's own back as picture 0
        // and the button last. OnFillItem_Reward writes by index (icon to picture 2, caption to
        // label 2), so a part put in between has to be matched there.
        row->AddComponent<engine::Image>()->raycastTarget = false;
        UiBuilder::CreateImage(row, "Frame", {-380.f, 0.f}, {170.f, 170.f})->raycastTarget = false;
        UiBuilder::CreateImage(row, "Icon", {-380.f, 0.f}, {140.f, 140.f})->raycastTarget = false;
        UiBuilder::CreateLabel(row, "Name", "", {-80.f, 30.f}, {400.f, 60.f})->raycastTarget = false;
        UiBuilder::CreateLabel(row, "Count", "", {-80.f, -40.f}, {400.f, 50.f})->raycastTarget = false;
        UiBuilder::CreateButton(row, "BtnRedeem", "", {330.f, 0.f}, {240.f, 110.f});
        return row;
    });
}

}  // namespace

// Stores what it makes in the hub's fields, not in this panel's own members. With a null parent it
// returns before any of them is set.
void GameEventManager::BuildScene(engine::Object* parent, WatchUIManager& hub) {
    if (parent == nullptr) {
        engine::Log::Error("GameEventManager.BuildScene: no parent");
        return;
    }
    hub.canvasGroupEventMainPage = HiddenPage(parent, "canvasGroupEventMainPage");
    engine::Object* main = hub.canvasGroupEventMainPage->object();
    hub.textTitleGameEventMain =
        UiBuilder::CreateLabel(main, "textTitleGameEventMain", "Events", {0.f, 620.f}, {600.f, 100.f});
    hub.textTitleGameEventMain->raycastTarget = false;
    engine::UiStyle::SetInk(hub.textTitleGameEventMain, engine::UiStyle::Ink::Title);
    hub.btnBackGameEventMain =
        UiBuilder::CreateButton(main, "btnBackGameEventMain", "Back", {400.f, 620.f}, {140.f, 100.f});
    hub.scrollListEventMain = MakeList(main, "scrollListEventMain", BoardRowTemplate());

    // After the main page, so it lies over it.
    engine::CanvasGroup* reward = HiddenPage(parent, "canvasGroupEventRewardPage");
    hub.canvasGroupEventRewardPage = reward;
    hub.textTitleGameEventReward = UiBuilder::CreateLabel(reward->object(), "textTitleGameEventReward", "",
                                                          {0.f, 620.f}, {600.f, 100.f});
    hub.textTitleGameEventReward->raycastTarget = false;
    engine::UiStyle::SetInk(hub.textTitleGameEventReward, engine::UiStyle::Ink::Title);
    hub.imageTitleGameEventReward = UiBuilder::CreateImage(reward->object(), "imageTitleGameEventReward",
                                                           {-360.f, 620.f}, {100.f, 100.f});
    hub.imageTitleGameEventReward->raycastTarget = false;
    hub.btnBackGameEventReward = UiBuilder::CreateButton(reward->object(), "btnBackGameEventReward", "Back",
                                                         {400.f, 620.f}, {140.f, 100.f});
    hub.scrollListEventReward = MakeList(reward->object(), "scrollListEventReward", RewardRowTemplate());

    auto table = std::make_shared<DataBaseEventKanban>();
    if (!Quorvale::DataBaseContentLoader::LoadEventKanban(engine::Application::ContentFile("tables"), *table))
        engine::Log::Error("GameEventManager.BuildScene: the event table cannot be read; no boards");
    // The hub gets the table object even when loading failed, so its pointer is not null after a
    // completed build.
    hub.dataBaseEventKanban = std::move(table);
}

GameEventManager::GameEventManager() : _httpConnection(Quorvale::HttpConnection::HttpConnection::instance()) {
    // Confirm shows this record. Title and Memo are written anew whenever a payable row is filled,
    // while Level keeps its two parts, in line with the popup's two buttons.
    _errorReward.Title = "Are you redeem?";
    _errorReward.Err = "";
    _errorReward.Code = "";
    _errorReward.Level = "0,0";
}

GameEventManager::~GameEventManager() { *alive_ = false; }

std::string GameEventManager::LanguageText(const std::string& key) const {
    LanguageManager* lang = LanguageManager::Instance();
    // An empty result stands for no language manager as well as for an empty text. OpenBoard and
    // ItemName test for it and fall back to the name or title stored in the data.
    return lang != nullptr ? lang->GetText(key) : std::string();
}

void GameEventManager::LocalizeTexts() {
    // Each pair ties a member string to its key in the language data. The row filling and the
    // popups read these members directly, so this has to run before the first row is filled.
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"},
                                  {Item_Seed, "Item_Seed"},
                                  {Redeem, "Redeem"},
                                  {aPiece, "aPiece"},
                                  {strGet, "Get"},
                                  {Redeem_Title, "Redeem_Title"},
                                  {Redeem_Memo1, "Redeem_Memo1"},
                                  {Redeem_Memo2, "Redeem_Memo2"}})) {
        // The panel still works; its texts stay in English.
        engine::Log::Error("GameEventManager.Initialize: the language choice cannot be read; English texts");
    }
}

void GameEventManager::Initialize() {
    dataBaseManager = Quorvale::DataBaseManager::Instance;
    LocalizeTexts();
    // The listeners below are held by buttons and by the hub, which may outlive this panel. Each
    // one tests the weak pointer before it touches a member.
    std::weak_ptr<bool> alive = alive_;
    // Takes a pointer to the member, not the page itself, so the page is read at the moment of the
    // click and may be assigned after Initialize.
    auto fadeOut = [this, alive](engine::CanvasGroup* GameEventManager::*page) {
        return [this, alive, page] {
            if (alive.expired() || uIEventManager == nullptr) return;
            uIEventManager->FadeInOut(this->*page, false, kFadeSeconds, engine::Ease::Linear);
        };
    };
    if (btnBackMain != nullptr)
        btnBackMain->onClick.AddListener(fadeOut(&GameEventManager::canvasGroupEventMainPage));
    if (btnBackReward != nullptr)
        btnBackReward->onClick.AddListener(fadeOut(&GameEventManager::canvasGroupEventRewardPage));
    // The hub's refetch after a redemption lands after the redemption's own rebuild.
    if (watch != nullptr) {
        watch->OnHoldingsRefreshed.AddListener([this, alive] {
            if (!alive.expired()) RefillRewardRows();
        });
    }
    initialized_ = true;
}

void GameEventManager::SetEventReward() {
    // The order matters: the fill handlers read _eventKanbanData and must be attached before
    // InitData, which is given the number of boards just collected.
    InitializeEventRewardTable();
    WireLists();
    if (scroll_Main != nullptr) scroll_Main->InitData(static_cast<int>(_eventKanbanData.size()));
}

void GameEventManager::WireLists() {
    // Once: a handler added on every opening would fill each row once more per opening.
    if (listsWired_) return;
    // Set even when a list pointer is null, and a later call returns early. Both lists must
    // therefore be assigned before the first SetEventReward.
    listsWired_ = true;
    std::weak_ptr<bool> alive = alive_;
    if (scroll_Main != nullptr) {
        scroll_Main->OnFill.AddListener(
            [this, alive](int index, engine::Object* view, const RowCacheScrollList::Images& images,
                          const RowCacheScrollList::Labels& labels,
                          const RowCacheScrollList::Buttons& buttons, const RowCacheScrollList::CanvasGroups&,
                          const RowCacheScrollList::Animators&) {
                if (!alive.expired()) OnFillItem_MainPage(index, view, images, labels, buttons);
            });
        scroll_Main->OnHeight.Add([this](int index) { return OnHeightItem_MainPage(index); });
    }
    if (scroll_Reward != nullptr) {
        scroll_Reward->OnFill.AddListener(
            [this, alive](int index, engine::Object* view, const RowCacheScrollList::Images& images,
                          const RowCacheScrollList::Labels& labels,
                          const RowCacheScrollList::Buttons& buttons, const RowCacheScrollList::CanvasGroups&,
                          const RowCacheScrollList::Animators&) {
                if (!alive.expired()) OnFillItem_Reward(index, view, images, labels, buttons);
            });
        scroll_Reward->OnHeight.Add([this](int index) { return OnHeightItem_Reward(index); });
    }
}

void GameEventManager::InitializeEventRewardTable() {
    // Only the boards are cleared. Tables from earlier replies stay in dictionaryEventRewardTable
    // until a new reply for the same event replaces them.
    _eventKanbanData.clear();
    if (dataBaseEventKanban == nullptr) {
        engine::Log::Error("GameEventManager.InitializeEventRewardTable: no event table; no boards");
        return;
    }
    std::vector<EventKanbanData> locked;
    for (const EventKanbanData& board : dataBaseEventKanban->listItemDataEventKanbans) {
        if (!board.isActive) continue;
        (board.isInteractable ? _eventKanbanData : locked).push_back(board);
    }
    _eventKanbanData.insert(_eventKanbanData.end(), locked.begin(), locked.end());
    // Sends one request per listed board, locked ones included, once the order is final.
    for (const EventKanbanData& board : _eventKanbanData) RequestTable(board.eventID);
}

void GameEventManager::RequestTable(const std::string& eventID) {
    if (_httpConnection == nullptr) {
        engine::Log::Error("GameEventManager: no HTTP client; the exchange table of " + eventID +
                           " is not requested");
        return;
    }
    // The reply comes back through a callback, and several requests can be under way at once. The
    // event ID is captured by value so that each reply is stored under the event it was asked for,
    // in whatever order they arrive.
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(APICode::EventMainPage) + "/" + eventID,
        HttpMethod::GET,
        [this, alive, eventID](const std::string& body) {
            if (!alive.expired()) OnTableReply(eventID, body);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (!alive.expired()) ShowFailure(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void GameEventManager::OnTableReply(const std::string& eventID, const std::string& body) {
    EventExReward_JsonBundle reply;
    // Size is tested before parsing, so a body over the limit never reaches the JSON reader.
    const bool tooLarge = body.size() > kMaxReplyBytes;
    if (tooLarge)
        engine::Log::Error("GameEventManager: an exchange table of " + std::to_string(body.size()) +
                           " bytes is over the limit; ignored");
    else
        engine::Log::Warning(body);
    // A reply fails when it is too large, when it is not readable, or when some field had the
    // wrong type and the list was not read. A readable reply that merely lacks the list, with no
    // mismatch, passes and gives an empty table.
    if (tooLarge || !engine::JsonReader::Read(body, reply) ||
        (reply.jsonNotes.mismatched > 0 && !engine::WasRead(reply, &EventExReward_JsonBundle::list))) {
        // A failed request, not an ended event: the player learns the table did not come.
        Message_JsonBundle error;
        if (_httpConnection != nullptr)
            error = _httpConnection->ConnectionErrorRecord(
                _httpConnection->GetAPI(APICode::EventMainPage) + "/" + eventID, true);
        // Returning here leaves any table stored earlier for this event in place.
        ShowFailure(error);
        return;
    }
    if (reply.list.size() > kMaxExchangeRows) {
        engine::Log::Error("GameEventManager: the exchange table of " + eventID + " has " +
                           std::to_string(reply.list.size()) + " rows; the first " +
                           std::to_string(kMaxExchangeRows) + " are kept");
        reply.list.resize(kMaxExchangeRows);
    }
    // An empty list is stored as well; OpenBoard treats it as an event that has ended.
    dictionaryEventRewardTable[eventID] = std::move(reply.list);
}

void GameEventManager::ShowFailure(const Message_JsonBundle& error) const {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("GameEventManager: no popup builder; the failure is not shown");
        return;
    }
    // The same Level decides which popup is used here and travels in the record from which the
    // content is built, so the number of buttons and the popup agree.
    GameLoop::ShowPopupMessage(EventPopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

void GameEventManager::OnFillItem_MainPage(int index, engine::Object* /*view*/,
                                           const RowCacheScrollList::Images& images,
                                           const RowCacheScrollList::Labels& labels,
                                           const RowCacheScrollList::Buttons& buttons) {
    if (index < 0 || index >= static_cast<int>(_eventKanbanData.size())) return;
    const EventKanbanData& board = _eventKanbanData[static_cast<size_t>(index)];
    // Pictures, labels and buttons are each tested before use, so a row view that lacks a part
    // still shows the others.
    if (!images.empty() && images[0]) images[0]->sprite = board.spriteEventKanban;
    if (!labels.empty() && labels[0]) labels[0]->text = LanguageText(board.name_0);
    if (buttons.empty() || !buttons[0]) return;
    engine::Button* button = buttons[0].get();
    button->object()->SetActive(board.isActive);
    button->interactable = board.isInteractable;
    // A row view can be filled more than once, and for different boards. Without this the old
    // listeners would stay, and one click would open several boards.
    button->onClick.RemoveAllListeners();
    std::weak_ptr<bool> alive = alive_;
    // Keeps the index, not the board, so the click reads the list as it is at that time. OpenBoard
    // checks the range again because the list may have been rebuilt shorter.
    button->onClick.AddListener([this, alive, index] {
        if (!alive.expired()) OpenBoard(index);
    });
}

void GameEventManager::OpenBoard(int index) {
    if (index < 0 || index >= static_cast<int>(_eventKanbanData.size())) return;
    const EventKanbanData& board = _eventKanbanData[static_cast<size_t>(index)];
    // Set before the table is looked up, so it names the clicked board even when only the notice
    // is shown.
    NowEventID = board.eventID;
    auto found = dictionaryEventRewardTable.find(board.eventID);
    // A copy: a later reply for this event replaces the map's table, not the rows on show.
    tableEventReward =
        found != dictionaryEventRewardTable.end() ? found->second : std::vector<ExBundle_JsonBundle>{};
    // This holds when no table is stored for the event and also when the stored one has no rows.
    // The reward page is then not faded in.
    if (tableEventReward.empty()) {
        PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
        if (popups == nullptr) {
            engine::Log::Error("GameEventManager: no popup builder; the event-ended notice is not shown");
            return;
        }
        Message_JsonBundle ended;
        ended.Memo = LanguageText("EventEnded");
        // Used when the language data gives no text for the key, so the notice is never blank.
        if (ended.Memo.empty()) ended.Memo = "活動已結束";
        ended.Level = "0";
        GameLoop::ShowPopupMessage("PopupError", popups->GetError(ended, "Retry", "Cancel"));
        return;
    }
    // The rows are built from the copied table before the page fades in. The fill handler reads
    // tableEventReward, so the copy has to come first.
    if (scroll_Reward != nullptr) scroll_Reward->InitData(static_cast<int>(tableEventReward.size()));
    // The plain title decides whether there is a heading at all; the text shown is the translation
    // of the second field, or the plain title when that comes back empty.
    if (!IsBlank(board.textRewardPageTitle) && textTitleReward != nullptr) {
        std::string title = LanguageText(board.textRewardPageTitle_0);
        textTitleReward->text = title.empty() ? board.textRewardPageTitle : title;
        if (auto* rect = textTitleReward->object()->GetComponent<engine::UiRect>()) {
            // Moves the title from where BuildScene put it, (0, 620) at 600 by 100, to make room
            // for the picture on its left. This runs each time a titled board opens, so a change
            // to the title's place in BuildScene does not last past that.
            rect->anchorMin = {0.5f, 0.5f};
            rect->anchorMax = {0.5f, 0.5f};
            rect->object()->localPosition = {60.f, 704.4f, 0.f};
            rect->setSize({555.f, 180.f});
        }
    }
    if (!board.spriteRewardPageTitle.empty() && imageTitleReward != nullptr) {
        imageTitleReward->sprite = board.spriteRewardPageTitle;
        if (auto* rect = imageTitleReward->object()->GetComponent<engine::UiRect>()) {
            rect->anchorMin = {0.5f, 0.5f};
            rect->anchorMax = {0.5f, 0.5f};
            rect->object()->localPosition = {-292.67f, 704.4f, 0.f};
            rect->setSize({120.f, 120.f});
        }
    }
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(canvasGroupEventRewardPage, true, kFadeSeconds, engine::Ease::Linear);
}

std::string GameEventManager::ItemName(const Quorvale::IDataBase* record, int32_t itemID) const {
    // An unknown item is still named: ID 12 gives "#12". A known one uses its translated name, or
    // the record's own name when there is no translation.
    if (record == nullptr) return "#" + std::to_string(itemID);
    std::string name = LanguageText(record->Name_0);
    return name.empty() ? record->Name : name;
}

// Shows what the player pays, not what is received: icon, name and amount all come from the cost
// item. The row is then judged against the player's holdings, and its button gets a click handler
// only if the cost can be paid.
void GameEventManager::OnFillItem_Reward(int index, engine::Object* /*view*/,
                                         const RowCacheScrollList::Images& images,
                                         const RowCacheScrollList::Labels& labels,
                                         const RowCacheScrollList::Buttons& buttons) {
    if (index < 0 || index >= static_cast<int>(tableEventReward.size())) return;
    const ExBundle_JsonBundle& row = tableEventReward[static_cast<size_t>(index)];
    Quorvale::IDataBasePtr record = dataBaseManager != nullptr ? dataBaseManager->GetIDataBaseByIdAndType(
                                                                     row.cost_item_id, row.cost_item_type)
                                                               : nullptr;
    // A part the row view does not have comes back as null, which each use below tests.
    auto image = [&images](size_t i) { return i < images.size() ? images[i].get() : nullptr; };
    auto label = [&labels](size_t i) { return i < labels.size() ? labels[i].get() : nullptr; };
    engine::Button* button = !buttons.empty() ? buttons[0].get() : nullptr;

    // Without a record the row names the item by its ID and shows no picture.
    if (engine::Image* icon = image(2)) icon->sprite = record != nullptr ? record->icon : std::string();
    if (engine::Label* name = label(0)) {
        std::string shown = ItemName(record.get(), row.cost_item_id);
        // Item_Seed is the localized word from LocalizeTexts and is cut from the shown name. The
        // "#" form of an unknown item is left whole.
        name->text = record != nullptr ? RemoveAll(shown, Item_Seed) : shown;
    }
    // A cost that did not read as a positive whole number is never offered: the server would take
    // another amount than the row shows.
    const bool costRead = engine::WasRead(row, &ExBundle_JsonBundle::cost_count) && row.cost_count > 0;
    if (engine::Label* cost = label(1)) cost->text = costRead ? std::to_string(row.cost_count) + aPiece : "";
    engine::Label* caption = label(2);
    if (caption != nullptr) {
        caption->text = Redeem;
        // Set on every fill, because the branch for a row that cannot be paid turns the caption
        // black and the view may be used again for a payable one.
        caption->color = engine::Color::white();
    }
    if (button == nullptr) return;
    // Done before the row is judged, so a view that was payable earlier keeps no handler when it
    // is filled for a row that is not.
    button->onClick.RemoveAllListeners();

    std::shared_ptr<Quorvale::IDataBaseInventoryItem> holding;
    // The two coin currencies are not looked up in the bag. A fresh record is set up for the
    // currency instead, so that both branches end in a holding whose count can be compared with
    // the cost.
    if (row.cost_item_id == Quorvale::IDataBaseInventoryItem::kGoldCoinItemID ||
        row.cost_item_id == Quorvale::IDataBaseInventoryItem::kCoinItemID) {
        holding = std::make_shared<Quorvale::IDataBaseInventoryItem>();
        holding->Currency(row.cost_item_id);
    } else {
        holding = Quorvale::Infoinspector::GetBackagebyItemID(row.cost_item_id);
    }
    // An item the tables do not know cannot be paid with: the server would not know it either.
    if (costRead && record != nullptr && holding != nullptr && holding->count >= row.cost_count) {
        std::string api;
        if (_httpConnection != nullptr)
            api = _httpConnection->GetAPI(APICode::EventMainPage) + "/item/" + std::to_string(row.id);
        button->interactable = true;
        // The one record serves all rows, which works because these texts do not depend on the
        // row.
        _errorReward.Title = Redeem_Title;
        _errorReward.Memo = Redeem_Memo1 + "\n" + Redeem_Memo2;
        std::weak_ptr<bool> alive = alive_;
        // The row is captured by value, so the click redeems the row that was shown even if
        // tableEventReward has been replaced since.
        button->onClick.AddListener([this, alive, api, row] {
            if (!alive.expired()) Confirm(api, row);
        });
    } else {
        button->interactable = false;
        if (caption != nullptr) caption->color = engine::Color::black();
    }
}

void GameEventManager::Confirm(const std::string& api, const ExBundle_JsonBundle& row) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("GameEventManager: no popup builder; the redemption is not asked");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The first action sends the redemption and the second does nothing, in the same order as the
    // confirm and cancel captions passed below. No request leaves before the player confirms.
    std::vector<PopupContentDataSystem::Action> actions{[this, alive, api, row] {
                                                            if (!alive.expired()) Exchange(api, row, nullptr);
                                                        },
                                                        [] {}};
    GameLoop::ShowPopupMessage(
        "UIPopupEvent", popups->GetError(_errorReward, std::move(actions), strbtnConfirm, strbtnCacnel));
}

void GameEventManager::Exchange(const std::string& _api, const ExBundle_JsonBundle& _exBundle,
                                engine::Button* /*_button*/) {
    if (_httpConnection == nullptr) {
        engine::Log::Error("GameEventManager.Exchange: no HTTP client; nothing is redeemed");
        return;
    }
    // Each request redeems one, which is why OnRedeemed shows "X 1" and the cost on the row is
    // compared without a multiplier.
    static constexpr std::string_view kBody = R"({"count":1})";
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        _httpConnection->Url_Server, _api, HttpMethod::POST,
        [this, alive, _exBundle](const std::string&) {
            if (!alive.expired()) OnRedeemed(_exBundle);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (!alive.expired()) OnRedeemFailed(error);
        },
        Quorvale::HttpConnection::HttpConnection::Body(kBody.begin(), kBody.end()),
        {{"Authorization", TCPconnection::Token}});
}

void GameEventManager::OnRedeemFailed(const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    // An error that the client did not make itself came as an answer from the server, so it is
    // only shown and nothing is fetched again.
    if (popups == nullptr || !Quorvale::HttpConnection::HttpConnection::IsOwnErrorRecord(error)) {
        ShowFailure(error);
        return;
    }
    // No answer came: the server may have redeemed the row. Once the popup closes, what the panel
    // shows is asked again (player, bag, the boards' tables), so the rows are judged from what the
    // server holds.
    std::weak_ptr<bool> alive = alive_;
    GameLoop::ShowPopupMessage(EventPopupNameFor(error.Level),
                               popups->GetErrorThen(error, strbtnConfirm, strbtnCacnel, [this, alive] {
                                   if (alive.expired()) return;
                                   if (watch != nullptr) watch->UpdatePlayerDataAndBagData();
                                   // The new tables go into the map, so rows already on show keep
                                   // their copy until the board is opened again. Their buttons are
                                   // judged anew when the hub reports refreshed holdings.
                                   for (const EventKanbanData& board : _eventKanbanData)
                                       RequestTable(board.eventID);
                               }));
}

void GameEventManager::OnRedeemed(const ExBundle_JsonBundle& row) {
    if (watch != nullptr) {
        // Asked for first, so the fetch does not wait for the player to close the popup below.
        watch->UpdatePlayerDataAndBagData();
        // Player and bag pay the cost; a reward of another kind (a pet) has its own data to fetch.
        if (row.item_type != "coin" && row.item_type != "item") watch->UpdateDataByType(row.item_type);
    }
    Quorvale::IDataBasePtr record = dataBaseManager != nullptr
                                        ? dataBaseManager->GetIDataBaseByIdAndType(row.item_id, row.item_type)
                                        : nullptr;
    if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem()) {
        Message_JsonBundle got;
        got.Level = "0";
        got.Memo = strGet + ItemName(record.get(), row.item_id) + " X " + std::to_string(1);
        GameLoop::ShowPopupMessage("PopupEvent", popups->GetError(got, strbtnConfirm, "Cancel"));
    } else {
        engine::Log::Error("GameEventManager: no popup builder; the reward is not shown");
    }
    // Rebuilds the rows with the holdings known at this moment. When the hub's fetch is done,
    // RefillRewardRows judges them again.
    if (scroll_Reward != nullptr) scroll_Reward->InitData(static_cast<int>(tableEventReward.size()));
}

void GameEventManager::RefillRewardRows() {
    // Holdings can also be refreshed before a board has been opened, when there is no table or the
    // list has no rows yet.
    if (scroll_Reward == nullptr || tableEventReward.empty() || scroll_Reward->count() == 0) return;
    // The table has not changed, only what the player holds, so the list is not set up again with
    // a row count.
    scroll_Reward->UpdateVisible();
}
