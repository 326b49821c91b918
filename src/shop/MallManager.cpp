#include "shop/MallManager.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "data/lang/UserLangTexts.h"
#include "data/records/EventReward_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseEventKanban.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/IDataBase.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

using engine::UiBuilder;

std::string RemoveAll(std::string text, const std::string& word) {
    if (word.empty()) return text;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
    return text;
}

engine::CanvasGroup* HiddenPage(engine::Object* parent, const std::string& name, engine::Vector2 size) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, size);
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text,
                    engine::Vector2 position, engine::Vector2 size) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, position, size);
    label->raycastTarget = false;
    return label;
}

engine::Image* Picture(engine::Object* parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size) {
    engine::Image* image = UiBuilder::CreateImage(parent, name, position, size);
    image->raycastTarget = false;
    return image;
}

// A row: picture 0 its back, picture 1 the cost item's icon; labels 0 to 2 the item's name, the
// cost and reward counts and the redeem button's caption; button 0 the redeem button.
engine::ObjectTemplate RowTemplate() {
    return engine::ObjectTemplate("MallRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("MallRow");
        // Pivot at the top, as the list places rows.
        auto* rect = row->AddComponent<engine::UiRect>();
        rect->pivot = {0.5f, 1.f};
        rect->extraSize = {960.f, static_cast<float>(MallManager::kRowHeight)};
        row->AddComponent<engine::Image>()->raycastTarget = false;
        Picture(row, "Icon", {-380.f, 0.f}, {140.f, 140.f});
        Text(row, "Name", "", {-80.f, 30.f}, {400.f, 60.f});
        Text(row, "Count", "", {-80.f, -40.f}, {400.f, 50.f});
        UiBuilder::CreateButton(row, "BtnRedeem", "", {330.f, 0.f}, {240.f, 110.f});
        return row;
    });
}

}  // namespace

MallManager::SceneRefs MallManager::BuildScene(engine::Object* parent, engine::Object* buttonParent) {
    SceneRefs ui;
    if (parent == nullptr || buttonParent == nullptr) {
        engine::Log::Error("MallManager.BuildScene: no parent");
        return ui;
    }
    ui.btnMall = UiBuilder::CreateButton(buttonParent, "btnMall", "Mall", {450.f, 150.f}, {140.f, 120.f});
    ui.btnMall->object()->SetActive(false);

    ui.canvasMallMain = HiddenPage(parent, "canvasMallMain", {1000.f, 1400.f});
    engine::Object* main = ui.canvasMallMain->object();
    ui.imageTitleMallMain = Picture(main, "imageTitleMallMain", {0.f, 620.f}, {500.f, 100.f});
    ui.imageTitleMallMain->sprite = "mall/title";
    ui.imageSubtitleMallMain = Picture(main, "imageSubtitleMallMain", {-360.f, 510.f}, {100.f, 100.f});
    ui.textSubtitleMallMain = Text(main, "textSubtitleMallMain", "", {60.f, 510.f}, {600.f, 80.f});
    engine::UiStyle::SetInk(ui.textSubtitleMallMain, engine::UiStyle::Ink::Title);
    ui.btnBackMallMain =
        UiBuilder::CreateButton(main, "btnBackMallMain", "Back", {400.f, 620.f}, {140.f, 100.f});
    const engine::Vector2 listSize{960.f, 1020.f};
    engine::ScrollView* scroll =
        UiBuilder::CreateScrollView(main, "scrollListMallMain", {0.f, -150.f}, listSize, {listSize.x, 0.f});
    scroll->horizontal = false;
    scroll->vertical = true;
    ui.scrollListMallMain = scroll->object()->AddComponent<RowCacheScrollList>();
    ui.scrollListMallMain->Prefab = RowTemplate();

    // After the main page, so the dialog lies over it.
    ui.canvasMallReward = HiddenPage(parent, "canvasMallReward", {900.f, 900.f});
    engine::Object* dialog = ui.canvasMallReward->object();
    ui.imageMallReward_Item = Picture(dialog, "imageMallReward_Item", {-250.f, 300.f}, {160.f, 160.f});
    ui.textMallReward_ItemName = Text(dialog, "textMallReward_ItemName", "", {100.f, 330.f}, {500.f, 70.f});
    ui.textMallReward_ItemCount = Text(dialog, "textMallReward_ItemCount", "", {100.f, 260.f}, {500.f, 60.f});
    ui.sliderMallReward =
        UiBuilder::CreateSlider(dialog, "sliderMallReward", {0.f, 80.f}, {600.f, 60.f}, 1.f, 1.f, 1.f);
    ui.sliderMallReward->wholeNumbers = true;  // batches: no fraction of one is redeemed
    ui.textMallReward_Min = Text(dialog, "textMallReward_Min", "1", {-360.f, 80.f}, {100.f, 60.f});
    ui.textMallReward_Max = Text(dialog, "textMallReward_Max", "", {360.f, 80.f}, {100.f, 60.f});
    ui.imageMallReward_GainItem =
        Picture(dialog, "imageMallReward_GainItem", {-100.f, -100.f}, {140.f, 140.f});
    ui.textMallReward_GainCount =
        Text(dialog, "textMallReward_GainCount", "", {100.f, -100.f}, {200.f, 70.f});
    ui.btnMallReward_Cancel =
        UiBuilder::CreateButton(dialog, "btnMallReward_Cancel", "", {-200.f, -330.f}, {280.f, 110.f});
    ui.textMallReward_Cancel = ui.btnMallReward_Cancel->object()->GetComponentInChildren<engine::Label>();
    ui.btnMallReward_Confirm =
        UiBuilder::CreateButton(dialog, "btnMallReward_Confirm", "", {200.f, -330.f}, {280.f, 110.f});
    ui.textMallReward_Confirm = ui.btnMallReward_Confirm->object()->GetComponentInChildren<engine::Label>();
    return ui;
}

std::string MallManager::NumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

int32_t MallManager::Batches(int32_t held, int32_t costCount) {
    // A cost of 0 or below buys no batch rather than dividing by it.
    return costCount > 0 && held > 0 ? held / costCount : 0;
}

MallManager::MallManager() = default;

MallManager::~MallManager() { *alive_ = false; }

void MallManager::LocalizeTexts() {
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"},
                                  {Item_Seed, "Item_Seed"},
                                  {Redeem, "Redeem"},
                                  {strCount, "Count"},
                                  {strGet, "Get"}})) {
        // The panel still works; its texts stay in English.
        engine::Log::Error("MallManager.Initialize: the language choice cannot be read; English texts");
    }
}

void MallManager::FadePage(engine::CanvasGroup* page, bool show) const {
    if (uIEventManager != nullptr && page != nullptr)
        uIEventManager->FadeInOut(page, show, kFadeSeconds, engine::Ease::Linear);
}

void MallManager::Initialize() {
    dataBaseManager = Quorvale::DataBaseManager::Instance;
    LocalizeTexts();
    InitializeMallRewardTable();
    std::weak_ptr<bool> alive = alive_;
    if (ui.btnBackMallMain != nullptr)
        ui.btnBackMallMain->onClick.AddListener([this, alive] {
            if (alive.expired()) return;
            FadePage(ui.canvasMallMain, false);
            if (CheckSeedIsEmpty) CheckSeedIsEmpty();
        });
    if (ui.btnMallReward_Cancel != nullptr)
        ui.btnMallReward_Cancel->onClick.AddListener([this, alive] {
            if (!alive.expired()) FadePage(ui.canvasMallReward, false);
        });
    if (!_eventKanbanData.empty()) {
        const EventKanbanData& first = _eventKanbanData.front();
        if (ui.imageSubtitleMallMain != nullptr)
            ui.imageSubtitleMallMain->sprite = first.spriteRewardPageTitle;
        if (ui.textSubtitleMallMain != nullptr) ui.textSubtitleMallMain->text = first.textRewardPageTitle;
        NowMallID = first.eventID;
    }
    if (ui.scrollListMallMain != nullptr) {
        ui.scrollListMallMain->OnFill.AddListener(
            [this, alive](int index, engine::Object* view, const RowCacheScrollList::Images& images,
                          const RowCacheScrollList::Labels& labels,
                          const RowCacheScrollList::Buttons& buttons, const RowCacheScrollList::CanvasGroups&,
                          const RowCacheScrollList::Animators&) {
                if (!alive.expired()) OnFillItem_MainPage(index, view, images, labels, buttons);
            });
        ui.scrollListMallMain->OnHeight.Add([this](int index) { return OnHeightItem_MainPage(index); });
    }
    if (ui.btnMall != nullptr) {
        ui.btnMall->onClick.AddListener([this, alive] {
            if (!alive.expired()) OpenMall();
        });
        // The scene keeps it hidden while no mall handles it.
        ui.btnMall->object()->SetActive(true);
    }
}

void MallManager::InitializeMallRewardTable() {
    _eventKanbanData.clear();
    if (ui.dataBaseEventKanban_MallMain == nullptr) {
        engine::Log::Error("MallManager.InitializeMallRewardTable: no event table; the mall stays empty");
        return;
    }
    std::vector<EventKanbanData> locked;
    for (const EventKanbanData& event : ui.dataBaseEventKanban_MallMain->listItemDataEventKanbans) {
        if (!event.isActive) continue;
        (event.isInteractable ? _eventKanbanData : locked).push_back(event);
    }
    _eventKanbanData.insert(_eventKanbanData.end(), locked.begin(), locked.end());
    for (const EventKanbanData& event : _eventKanbanData) RequestTable(event.eventID);
}

void MallManager::RequestTable(const std::string& eventID) {
    if (_httpConnection == nullptr) {
        engine::Log::Error("MallManager: no HTTP client; the table of " + eventID + " is not requested");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(APICode::MallMainPage) + "/" + eventID,
        HttpMethod::GET,
        [this, alive, eventID](const std::string& body) {
            if (!alive.expired()) OnTableReply(eventID, body);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (!alive.expired()) ShowFailure(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void MallManager::OnTableReply(const std::string& eventID, const std::string& body) {
    EventReward_JsonBundle reply;
    const bool tooLarge = body.size() > kMaxReplyBytes;
    if (tooLarge)
        engine::Log::Error("MallManager: a table of " + std::to_string(body.size()) +
                           " bytes is over the limit; ignored");
    if (tooLarge || !engine::JsonReader::Read(body, reply) ||
        (reply.jsonNotes.mismatched > 0 && !engine::WasRead(reply, &EventReward_JsonBundle::List))) {
        // The table did not come: shown as the failed request it is.
        Message_JsonBundle error;
        if (_httpConnection != nullptr)
            error = _httpConnection->ConnectionErrorRecord(
                _httpConnection->GetAPI(APICode::MallMainPage) + "/" + eventID, true);
        ShowFailure(error);
        return;
    }
    if (reply.List.size() > kMaxExchangeRows) {
        engine::Log::Error("MallManager: the table of " + eventID + " has " +
                           std::to_string(reply.List.size()) + " rows; the first " +
                           std::to_string(kMaxExchangeRows) + " are kept");
        reply.List.resize(kMaxExchangeRows);
    }
    // Two events of one ID share the key: the later reply's table stays.
    dictionaryMallRewardTable[eventID] = std::move(reply.List);
}

void MallManager::ShowFailure(const Message_JsonBundle& error) const {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("MallManager: no popup builder; the failure is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

void MallManager::OpenMall() {
    // No event, or its table not come yet: an empty list the player can leave.
    auto found = dictionaryMallRewardTable.find(NowMallID);
    tableMallReward = found != dictionaryMallRewardTable.end() && !NowMallID.empty()
                          ? found->second
                          : std::vector<ExBundle_JsonBundle>{};
    if (ui.scrollListMallMain != nullptr)
        ui.scrollListMallMain->InitData(static_cast<int>(tableMallReward.size()));
    FadePage(ui.canvasMallMain, true);
}

void MallManager::OnFillItem_MainPage(int index, engine::Object* /*view*/,
                                      const RowCacheScrollList::Images& images,
                                      const RowCacheScrollList::Labels& labels,
                                      const RowCacheScrollList::Buttons& buttons) {
    if (index < 0 || index >= static_cast<int>(tableMallReward.size())) return;
    const ExBundle_JsonBundle& row = tableMallReward[static_cast<size_t>(index)];
    Quorvale::IDataBasePtr cost =
        dataBaseManager != nullptr ? dataBaseManager->GetItemsDataBaseByID(row.cost_item_id) : nullptr;
    auto label = [&labels](size_t i) { return i < labels.size() ? labels[i].get() : nullptr; };
    if (images.size() > 1 && images[1]) images[1]->sprite = cost != nullptr ? cost->icon : std::string();
    // Without a record the row names the item by its ID.
    if (engine::Label* name = label(0))
        name->text =
            cost != nullptr ? RemoveAll(cost->Name, Item_Seed) : "#" + std::to_string(row.cost_item_id);
    if (engine::Label* counts = label(1))
        counts->text = std::to_string(row.cost_count) + "\xEF\xBC\x9A" + std::to_string(row.count);
    if (engine::Label* caption = label(2)) caption->text = Redeem;
    if (buttons.empty() || !buttons[0]) return;
    engine::Button* button = buttons[0].get();
    button->onClick.RemoveAllListeners();
    std::shared_ptr<Quorvale::IDataBaseInventoryItem> held =
        Quorvale::Infoinspector::GetBackagebyItemID(row.cost_item_id);
    if (held != nullptr && held->count >= row.cost_count) {
        button->interactable = true;
        std::weak_ptr<bool> alive = alive_;
        engine::Ref<engine::Button> ref(button);
        button->onClick.AddListener([this, alive, row, ref] {
            if (!alive.expired()) OpenRedeemDialog(row, ref);
        });
    } else {
        button->interactable = false;
    }
}

void MallManager::OpenRedeemDialog(const ExBundle_JsonBundle& row, engine::Ref<engine::Button> button) {
    std::shared_ptr<Quorvale::IDataBaseInventoryItem> held =
        Quorvale::Infoinspector::GetBackagebyItemID(row.cost_item_id);
    const int32_t count = held != nullptr ? held->count : 0;
    Quorvale::IDataBasePtr cost =
        dataBaseManager != nullptr ? dataBaseManager->GetItemsDataBaseByID(row.cost_item_id) : nullptr;
    if (ui.imageMallReward_Item != nullptr)
        ui.imageMallReward_Item->sprite = cost != nullptr ? cost->icon : "";
    if (ui.textMallReward_ItemName != nullptr)
        ui.textMallReward_ItemName->text =
            cost != nullptr ? cost->Name : "#" + std::to_string(row.cost_item_id);
    if (ui.textMallReward_ItemCount != nullptr)
        ui.textMallReward_ItemCount->text = "(" + strCount + "\xEF\xBC\x9A" + std::to_string(count) + ")";

    const int32_t batches = Batches(count, row.cost_count);
    engine::Slider* slider = ui.sliderMallReward;
    if (slider != nullptr) {
        slider->onValueChanged.RemoveAllListeners();
        slider->SetValue(slider->minValue());
        slider->SetRange(slider->minValue(), static_cast<float>(batches));
        slider->interactable = batches >= 1;
        const int32_t perBatch = row.count;
        std::weak_ptr<bool> alive = alive_;
        slider->onValueChanged.AddListener([this, alive, perBatch](float value) {
            if (!alive.expired() && ui.textMallReward_GainCount != nullptr)
                ui.textMallReward_GainCount->text = NumberText(static_cast<double>(value) * perBatch);
        });
    }
    if (ui.textMallReward_Max != nullptr) ui.textMallReward_Max->text = NumberText(batches);
    Quorvale::IDataBasePtr reward =
        dataBaseManager != nullptr ? dataBaseManager->GetItemsDataBaseByID(row.item_id) : nullptr;
    if (ui.textMallReward_GainCount != nullptr) ui.textMallReward_GainCount->text = std::to_string(row.count);
    if (ui.imageMallReward_GainItem != nullptr)
        ui.imageMallReward_GainItem->sprite = reward != nullptr ? reward->icon : std::string();

    std::weak_ptr<bool> alive = alive_;
    if (ui.btnMallReward_Confirm != nullptr) {
        ui.btnMallReward_Confirm->onClick.RemoveAllListeners();
        ui.btnMallReward_Confirm->onClick.AddListener([this, alive, row, button] {
            if (!alive.expired()) Confirm(row, button);
        });
        // Nothing to redeem: the confirm would send a redemption of 0.
        ui.btnMallReward_Confirm->interactable = batches >= 1;
    }
    if (ui.btnMallReward_Cancel != nullptr) {
        ui.btnMallReward_Cancel->onClick.RemoveAllListeners();
        ui.btnMallReward_Cancel->onClick.AddListener([this, alive] {
            if (!alive.expired()) FadePage(ui.canvasMallReward, false);
        });
    }
    if (ui.textMallReward_Confirm != nullptr) ui.textMallReward_Confirm->text = Redeem;
    if (ui.textMallReward_Cancel != nullptr) ui.textMallReward_Cancel->text = strbtnCacnel;
    FadePage(ui.canvasMallReward, true);
}

void MallManager::Confirm(const ExBundle_JsonBundle& row, engine::Ref<engine::Button> button) {
    if (_httpConnection == nullptr || ui.sliderMallReward == nullptr) {
        engine::Log::Error("MallManager: no HTTP client or slider; nothing is redeemed");
        return;
    }
    const float value = ui.sliderMallReward->value();
    // Only whole batches from 1 up go to the server.
    if (!(value >= 1.f) || value != std::floor(value) || value > static_cast<float>(INT32_MAX)) {
        engine::Log::Error("MallManager: " + NumberText(value) + " batches are not redeemed");
        return;
    }
    std::shared_ptr<Quorvale::IDataBaseInventoryItem> held =
        Quorvale::Infoinspector::GetBackagebyItemID(row.cost_item_id);
    const int32_t costItem = held != nullptr ? held->ItemID : row.cost_item_id;
    const std::string api = _httpConnection->GetAPI(APICode::MallMainPage) + "/" + NowMallID + "/" +
                            std::to_string(costItem) + "/" + std::to_string(static_cast<int64_t>(value));
    Exchange(api, row.cost_count, button.get());
}

void MallManager::Exchange(const std::string& api, int surplus, engine::Button* button) {
    if (_httpConnection == nullptr) {
        engine::Log::Error("MallManager.Exchange: no HTTP client; nothing is redeemed");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    engine::Ref<engine::Button> ref(button);
    _httpConnection->SendData(
        _httpConnection->Url_Server, api, HttpMethod::PUT,
        [this, alive, surplus, ref](const std::string& body) {
            if (!alive.expired()) OnRedeemed(body, surplus, ref);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (!alive.expired()) ShowFailure(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void MallManager::OnRedeemed(const std::string& body, int surplus, engine::Ref<engine::Button> button) {
    ExBundle_JsonBundle reply;
    const bool read = body.size() <= kMaxReplyBytes && engine::JsonReader::Read(body, reply);
    // The server took the cost whatever its answer reads as: what the player holds is asked again.
    if (UpdatePlayerDataAndBagData) UpdatePlayerDataAndBagData();
    if (!read) {
        Message_JsonBundle error;
        if (_httpConnection != nullptr)
            error =
                _httpConnection->ConnectionErrorRecord(_httpConnection->GetAPI(APICode::MallMainPage), true);
        ShowFailure(error);
        return;
    }
    Quorvale::IDataBasePtr reward =
        dataBaseManager != nullptr ? dataBaseManager->GetItemsDataBaseByID(reply.item_id) : nullptr;
    if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem()) {
        Message_JsonBundle got;
        got.Title = "";
        got.Memo = strGet + (reward != nullptr ? reward->Name : "#" + std::to_string(reply.item_id)) + " X " +
                   std::to_string(reply.count);
        got.Err = "";
        got.Code = "";
        got.Level = "0";
        std::weak_ptr<bool> alive = alive_;
        std::vector<PopupContentDataSystem::Action> actions{[this, alive] {
            if (!alive.expired()) FadePage(ui.canvasMallReward, false);
        }};
        GameLoop::ShowPopupMessage("PopupError",
                                   popups->GetError(got, std::move(actions), strbtnConfirm, "Cancel"));
    } else {
        engine::Log::Error("MallManager: no popup builder; the reward is not shown");
    }
    if (reply.cost_count < surplus && button) button->interactable = false;
}
