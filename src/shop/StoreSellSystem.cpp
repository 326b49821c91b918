/*
 * Runs the sell shop, from fetching the offers to showing the receipt of a sale. BuildScene makes
 * the hidden pages, and Initialize then binds the list, tabs and buttons, so the scene parts and
 * the UI event manager have to be in place before it runs. A press of the lobby's sell button
 * requests one list per tab, and the page opens only once every tab has answered. Rows then open
 * the trade or description page by tab and row index, which OfferAt turns back into an offer. The
 * trade page keeps its batch count and price in shared fields until EventBackTrade resets them.
 */
#include "shop/StoreSellSystem.h"

#include <algorithm>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "data/tables/IDataBase.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "shop/CellData_Sell_Store.h"
#include "shop/ReceiptBundle_Sell_Store.h"
#include "shop/StoreTradeMath.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

using engine::UiBuilder;

// Indexed by the pet's rarity, clamped to 0..4. The order has to match the rarity sprites listed
// in BuildScene: rarity 3 fires "Rare_Gold" and shows "ui/rare_gold".
const char* const kRareTriggers[] = {"Rare_White", "Rare_Copper", "Rare_Silver", "Rare_Gold", "Rare_Rainbow"};

// Relies on CreatePanel putting a CanvasGroup on the panel, as the result is used without a null
// check.
engine::CanvasGroup* HiddenPage(engine::Object* parent, const std::string& name) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, {1000.f, 1400.f});
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    // Zero alpha only hides the page. Without this the invisible panel would still catch the taps
    // meant for whatever lies beneath it.
    group->blocksRaycasts = false;
    return group;
}

engine::Label* Text(engine::Object* parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, "", at, size);
    // Labels and pictures let taps through, so a row's button still gets a press that lands on its
    // icon or text.
    label->raycastTarget = false;
    return label;
}

engine::Image* Picture(engine::Object* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size) {
    engine::Image* image = UiBuilder::CreateImage(parent, name, at, size);
    image->raycastTarget = false;
    return image;
}

// One offer a row: the button object carries the parts the cell looks up.
engine::ObjectTemplate RowTemplate() {
    return engine::ObjectTemplate("SellRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("SellRow");
        auto* rect = row->AddComponent<engine::UiRect>();
        // The pivot sits at the middle of the top edge, so a row hangs down from its position. The
        // row is 377 high and the button 360, which leaves a gap between neighbours.
        rect->pivot = {0.5f, 1.f};
        rect->extraSize = {960.f, 377.f};
        // The child names below are what the cell searches for, so renaming one here means
        // changing CellData_Sell_Store too.
        engine::Object* button = UiBuilder::CreateImage(row, "Btn", {0.f, 0.f}, {940.f, 360.f})->object();
        Picture(button, "Icon", {-340.f, 0.f}, {240.f, 240.f});
        Text(button, "Name", {60.f, 60.f}, {500.f, 60.f});
        Text(button, "Quotation", {60.f, -60.f}, {500.f, 60.f});
        engine::Object* pressed = Picture(button, "Pressed", {0.f, 0.f}, {940.f, 360.f})->object();
        pressed->SetActive(false);
        engine::Object* soldOut = Picture(button, "SoldOut", {0.f, 0.f}, {940.f, 360.f})->object();
        soldOut->SetActive(false);
        row->AddComponent<CellData_Sell_Store>();
        return row;
    });
}

// Writes a stat without trailing zeros. std::to_string gives six decimals, so 12.5 arrives as
// "12.500000" and leaves as "12.5", while anything that rounds to zero at six decimals loses its
// value.
std::string Number(float v) {
    std::string s = std::to_string(v);
    // Only text with a decimal point is trimmed. Infinity and NaN have none and pass through as
    // they are.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        // A whole number has lost all its decimals by now: 100 went from "100.000000" to "100."
        // and drops the point here.
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

}  // namespace

StoreSellSystem::SceneRefs StoreSellSystem::BuildScene(engine::Object* parent) {
    SceneRefs r;
    // Without a parent every reference stays at its default. The methods below test each widget
    // before use, so the shop then runs without a scene instead of crashing.
    if (parent == nullptr) {
        engine::Log::Error("StoreSellSystem.BuildScene: no parent");
        return r;
    }
    r.canvasGroupStoreSell = HiddenPage(parent, "canvasGroupStoreSell");
    engine::Object* panel = r.canvasGroupStoreSell->object();
    r.toggleSeed_Sell_Store =
        UiBuilder::CreateToggle(panel, "toggleSeed_Sell_Store", "Seeds", {-300.f, 560.f}, {260.f, 90.f});
    r.togglePet_Sell_Store =
        UiBuilder::CreateToggle(panel, "togglePet_Sell_Store", "Pets", {0.f, 560.f}, {260.f, 90.f});
    r.toggleOther_Sell_Store =
        UiBuilder::CreateToggle(panel, "toggleOther_Sell_Store", "Other", {300.f, 560.f}, {260.f, 90.f});
    r.btnBack_Sell_Store =
        UiBuilder::CreateButton(panel, "btnBack_Sell_Store", "Back", {400.f, 650.f}, {140.f, 80.f});
    const engine::Vector2 size{960.f, 1100.f};
    engine::ScrollView* scroll =
        UiBuilder::CreateScrollView(panel, "scrollList_Sell_Store", {0.f, -80.f}, size, {size.x, 0.f});
    scroll->horizontal = false;
    scroll->vertical = true;
    r.scrollList_Sell_Store = scroll->object()->AddComponent<RowCacheScrollList>();
    r.scrollList_Sell_Store->Prefab = RowTemplate();

    // This page and the pet, trade and result pages are siblings of the sell page, not its
    // children, so each has its own CanvasGroup and fades on its own.
    r.canvasGroup_Description_Item_Sell_Store = HiddenPage(parent, "canvasGroup_Description_Item_Sell_Store");
    engine::Object* item = r.canvasGroup_Description_Item_Sell_Store->object();
    r.textItemName_Description_Item_Sell_Store =
        Text(item, "textItemName_Description_Item_Sell_Store", {0.f, 500.f}, {800.f, 80.f});
    // The shadow sits 10 right of and 10 below the icon, at (10, 190) against (0, 200), and is
    // created first. EventSetupDescriptionPage gives both the same sprite.
    r.imageItemIconShadow_Description_Item_Sell_Store =
        Picture(item, "imageItemIconShadow_Description_Item_Sell_Store", {10.f, 190.f}, {300.f, 300.f});
    r.imageItemIcon_Description_Item_Sell_Store =
        Picture(item, "imageItemIcon_Description_Item_Sell_Store", {0.f, 200.f}, {300.f, 300.f});
    r.textDescription_Description_Item_Sell_Store =
        Text(item, "textDescription_Description_Item_Sell_Store", {0.f, -200.f}, {800.f, 400.f});
    r.btnBack_Description_Item_Sell_Store = UiBuilder::CreateButton(
        item, "btnBack_Description_Item_Sell_Store", "Back", {400.f, 620.f}, {140.f, 100.f});

    r.canvasGroup_Description_Pet_Sell_Store = HiddenPage(parent, "canvasGroup_Description_Pet_Sell_Store");
    engine::Object* pet = r.canvasGroup_Description_Pet_Sell_Store->object();
    r.textName_Description_Pet_Sell_Store =
        Text(pet, "textName_Description_Pet_Sell_Store", {0.f, 560.f}, {800.f, 80.f});
    r.imageIcon_Description_Pet_Sell_Store =
        Picture(pet, "imageIcon_Description_Pet_Sell_Store", {0.f, 250.f}, {400.f, 400.f});
    // The animator shares the icon's object. It rests in "Idle" until the description page fires
    // "Play", and EventBackDescriptionPet sends it back.
    r.animatorIcon_Description_Pet_Sell_Store =
        r.imageIcon_Description_Pet_Sell_Store->object()->AddComponent<engine::Animator>();
    r.animatorIcon_Description_Pet_Sell_Store->SetDefaultState("Idle");
    engine::Image* pedestal =
        Picture(pet, "imagePedestal_Description_Pet_Sell_Store", {0.f, 20.f}, {400.f, 80.f});
    r.animatorPedestal_Description_Pet_Sell_Store = pedestal->object()->AddComponent<engine::Animator>();
    r.animatorPedestal_Description_Pet_Sell_Store->SetDefaultState("Idle");
    r.imageRare_Description_Pet_Sell_Store =
        Picture(pet, "imageRare_Description_Pet_Sell_Store", {-380.f, 560.f}, {120.f, 80.f});
    r.textLevel_Description_Pet_Sell_Store =
        Text(pet, "textLevel_Description_Pet_Sell_Store", {-300.f, -80.f}, {300.f, 60.f});
    r.textHP_Description_Pet_Sell_Store =
        Text(pet, "textHP_Description_Pet_Sell_Store", {100.f, -80.f}, {300.f, 60.f});
    r.textATK_Description_Pet_Sell_Store =
        Text(pet, "textATK_Description_Pet_Sell_Store", {-300.f, -160.f}, {300.f, 60.f});
    r.textSPD_Description_Pet_Sell_Store =
        Text(pet, "textSPD_Description_Pet_Sell_Store", {100.f, -160.f}, {300.f, 60.f});
    r.textSkillName_Description_Pet_Sell_Store =
        Text(pet, "textSkillName_Description_Pet_Sell_Store", {0.f, -260.f}, {800.f, 60.f});
    r.textSkillDescription_Description_Pet_Sell_Store =
        Text(pet, "textSkillDescription_Description_Pet_Sell_Store", {0.f, -420.f}, {800.f, 240.f});
    r.btnBack_Description_Pet_Sell_Store = UiBuilder::CreateButton(pet, "btnBack_Description_Pet_Sell_Store",
                                                                   "Back", {400.f, 620.f}, {140.f, 100.f});
    // From common to rare, in the same order as kRareTriggers, because one rarity index picks from
    // both.
    r.spritesPetRareRank_Description_Pet_Sell_Store = {"ui/rare_white", "ui/rare_copper", "ui/rare_silver",
                                                       "ui/rare_gold", "ui/rare_rainbow"};

    r.canvasGroupStoreSell_Trade = HiddenPage(parent, "canvasGroupStoreSell_Trade");
    engine::Object* trade = r.canvasGroupStoreSell_Trade->object();
    r.textItemName_Trade_Sell_Store =
        Text(trade, "textItemName_Trade_Sell_Store", {0.f, 520.f}, {800.f, 80.f});
    r.imageItemIcon_Trade_Sell_Store =
        Picture(trade, "imageItemIcon_Trade_Sell_Store", {0.f, 280.f}, {300.f, 300.f});
    r.textDescription_Trade_Sell_Store =
        Text(trade, "textDescription_Trade_Sell_Store", {0.f, 0.f}, {900.f, 240.f});
    r.btnReduce_Trade_Sell_Store =
        UiBuilder::CreateButton(trade, "btnReduce_Trade_Sell_Store", "-", {-300.f, -200.f}, {120.f, 100.f});
    r.inputFieldCount_Trade_Sell_Store =
        UiBuilder::CreateInputField(trade, "inputFieldCount_Trade_Sell_Store", {0.f, -200.f}, {360.f, 100.f});
    r.btnIncrease_Trade_Sell_Store =
        UiBuilder::CreateButton(trade, "btnIncrease_Trade_Sell_Store", "+", {300.f, -200.f}, {120.f, 100.f});
    r.imageCoin_Trade_Sell_Store =
        Picture(trade, "imageCoin_Trade_Sell_Store", {-120.f, -340.f}, {80.f, 80.f});
    r.textPrice_Trade_Sell_Store = Text(trade, "textPrice_Trade_Sell_Store", {60.f, -340.f}, {300.f, 80.f});
    r.btnShop_Trade_Sell_Store =
        UiBuilder::CreateButton(trade, "btnShop_Trade_Sell_Store", "Sell", {0.f, -520.f}, {360.f, 120.f});
    r.btnBack_Trade_Sell_Store =
        UiBuilder::CreateButton(trade, "btnBack_Trade_Sell_Store", "Back", {400.f, 620.f}, {140.f, 100.f});

    r.canvasGroupStoreSell_Result = HiddenPage(parent, "canvasGroupStoreSell_Result");
    engine::Object* result = r.canvasGroupStoreSell_Result->object();
    r.textDescription_Result_Sell_Store =
        Text(result, "textDescription_Result_Sell_Store", {0.f, 0.f}, {800.f, 300.f});
    r.btnBack_Result_Sell_Store =
        UiBuilder::CreateButton(result, "btnBack_Result_Sell_Store", "OK", {0.f, -500.f}, {300.f, 120.f});
    return r;
}

StoreSellSystem::StoreSellSystem() = default;
StoreSellSystem::~StoreSellSystem() { *alive_ = false; }

// An empty result means there is no usable translation, either because the key is empty or because
// no language manager exists. Callers take it as the sign to fall back to the table's own text.
std::string StoreSellSystem::LanguageText(const std::string& key) const {
    LanguageManager* lang = LanguageManager::Instance();
    return lang != nullptr && !key.empty() ? lang->GetText(key) : std::string();
}

// The translated name wins, and the record's plain Name stands in when the lookup of Name_0 comes
// back empty.
std::string StoreSellSystem::NameOf(const Quorvale::IDataBase& record) const {
    std::string name = LanguageText(record.Name_0);
    return name.empty() ? record.Name : name;
}

// Call it once the ui references, the UI event manager and the lobby's sell button are set:
// listeners are attached here, and a widget that is null at this moment stays unbound.
void StoreSellSystem::Initialize() {
    dataBaseManager = Quorvale::DataBaseManager::Instance;
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"},
                                  {CanSell, "CanSell"},
                                  {PC, "PC"},
                                  {Serving, "Serving"},
                                  {TheProduct, "TheProduct"},
                                  {textCoin, "Satellite Silver Coin"},
                                  {textGCoin, "Satellite Coin"},
                                  {strGet, "Get"}}))
        engine::Log::Error("StoreSellSystem.Initialize: the language choice cannot be read; English texts");
    // The lambdas hold only a weak pointer. It expires when alive_ is destroyed with this object;
    // a captured shared_ptr would keep the flag alive and defeat the test.
    std::weak_ptr<bool> alive = alive_;
    if (RowCacheScrollList* list = ui.scrollList_Sell_Store) {
        list->OnFill.AddListener(
            [this, alive](int index, engine::Object* view, const RowCacheScrollList::Images&,
                          const RowCacheScrollList::Labels&, const RowCacheScrollList::Buttons&,
                          const RowCacheScrollList::CanvasGroups&, const RowCacheScrollList::Animators&) {
                if (alive.expired() || view == nullptr) return;
                // The row comes from nowToggleIndex and not from the tab given to Rebuild, so the
                // index has to be right before the list is rebuilt.
                const SaleData_JsonBundle* offer = OfferAt(nowToggleIndex, index);
                auto* cell = view->GetComponent<CellData_Sell_Store>();
                if (cell == nullptr || offer == nullptr) return;
                CellBundle_Sell_Store bundle;
                bundle.storeSellSystem = this;
                // The cell gets a pointer into the tab's vector, valid until OnTabReply replaces
                // that list.
                bundle.saleData_JsonBundle = offer;
                bundle.nowToggleIndex = nowToggleIndex;
                bundle.nowBtnIndex = index;
                cell->Initialize(bundle);
            });
        list->OnHeight.Add([](int) { return kRowHeight; });
    }
    // A reset entry means "never fetched", which differs from an empty list the server really
    // sent. RowCount gives 0 for both, but OnTabReply parses only when the text changed or the
    // entry is unset.
    for (auto& offers : listSaleDataArray) offers.reset();
    for (auto& text : dataString) text.clear();
    InitializeToggle();
    // The button lies on the lobby panel and only starts the fetch. The sell page itself is faded
    // in later by UpdateSellDataComplete.
    if (btnSell_MiainLobby_Store != nullptr)
        btnSell_MiainLobby_Store->onClick.AddListener([this, alive] {
            if (!alive.expired()) InitializeSalesListData();
        });
    InitializeButton();
    initialized_ = true;
}

void StoreSellSystem::InitializeToggle() {
    std::weak_ptr<bool> alive = alive_;
    engine::Toggle* toggles[] = {ui.toggleSeed_Sell_Store, ui.togglePet_Sell_Store,
                                 ui.toggleOther_Sell_Store};
    for (int i = 0; i < kTabs; ++i) {
        if (toggles[i] == nullptr) continue;
        // The tab number is captured by value, since the loop variable is gone when the toggle
        // changes. It indexes listSaleName, listSaleDataArray and dataString alike, so the order
        // seeds, pets, other has to stay the same in all of them.
        toggles[i]->onValueChanged.AddListener([this, alive, i](bool on) {
            if (alive.expired()) return;
            // One tab on at a time, as a toggle group keeps them.
            if (on) {
                // Built again from ui, because the outer array is a local that no longer exists
                // when this runs. The others are switched off silently, so their own listeners do
                // not run in the middle of the change.
                engine::Toggle* all[] = {ui.toggleSeed_Sell_Store, ui.togglePet_Sell_Store,
                                         ui.toggleOther_Sell_Store};
                for (int j = 0; j < kTabs; ++j)
                    if (j != i && all[j] != nullptr) all[j]->SetIsOnWithoutNotify(false);
            }
            // Off events are passed on too, but SetupToggleEvent ignores them, so switching a tab
            // off leaves the list as it is.
            SetupToggleEvent(on, i);
        });
    }
}

void StoreSellSystem::InitializeButton() {
    std::weak_ptr<bool> alive = alive_;
    // Wraps a handler so that it does nothing once this object is gone. The handlers capture a
    // bare this, so any new button bound here needs the wrapper as well.
    auto guarded = [alive](auto f) {
        return [alive, f] {
            if (!alive.expired()) f();
        };
    };
    if (ui.btnBack_Sell_Store != nullptr)
        ui.btnBack_Sell_Store->onClick.AddListener(guarded([this] {
            if (uIEventManager != nullptr)
                uIEventManager->FadeInOut(ui.canvasGroupStoreSell, false, kFadeSeconds, engine::Ease::Linear);
        }));
    if (ui.btnBack_Trade_Sell_Store != nullptr)
        ui.btnBack_Trade_Sell_Store->onClick.AddListener(guarded([this] { EventBackTrade(); }));
    // The two back buttons above are bound directly and work without the event manager. The result
    // and description buttons below go through it, so without it they stay unbound.
    if (uIEventManager == nullptr) return;
    // One press leaves both the receipt and the trade page beneath it, which stayed open during
    // the sale. The player lands on the rebuilt list with the count back at 1.
    uIEventManager->BtnEventAddListener(ui.btnBack_Result_Sell_Store, guarded([this] {
                                            EventBackResult();
                                            EventBackTrade();
                                        }));
    uIEventManager->BtnEventAddListener(ui.btnBack_Description_Item_Sell_Store,
                                        guarded([this] { EventBackDescriptionItem(); }));
    uIEventManager->BtnEventAddListener(ui.btnBack_Description_Pet_Sell_Store,
                                        guarded([this] { EventBackDescriptionPet(); }));
}

// The error's level chooses which popup is shown, and the texts are built with the localized
// confirm and cancel words. Without a popup builder the failure reaches only the log.
void StoreSellSystem::ShowFailure(const Message_JsonBundle& error) const {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("StoreSellSystem: no popup builder; the failure is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

void StoreSellSystem::InitializeSalesListData() {
    if (httpConnection == nullptr) {
        engine::Log::Error("StoreSellSystem: no HTTP client; the sell shop is not fetched");
        return;
    }
    // Cleared before the first request, because a reply may arrive while SendData is still running
    // and would otherwise be counted on top of the previous fetch.
    completeCount = 0;
    failed_ = false;
    std::weak_ptr<bool> alive = alive_;
    for (int tab = 0; tab < kTabs; ++tab) {
        httpConnection->SendData(
            httpConnection->Url_Server, httpConnection->GetAPI(APICode::StoreSell) + listSaleName[tab],
            HttpMethod::GET,
            [this, alive, tab](const std::string& body) {
                if (!alive.expired()) OnTabReply(tab, body);
            },
            [this, alive](const Message_JsonBundle& error) {
                if (!alive.expired()) OnTabFailure(error);
            },
            {{"Authorization", TCPconnection::Token}});
        // Stops the remaining requests, but only for a failure reported during SendData itself.
        // One that comes later finds the loop finished and only shows its popup.
        if (failed_) break;
    }
}

// A failed tab does not raise completeCount, so this fetch never reaches kTabs and the page stays
// closed. Tabs that did answer keep their new lists.
void StoreSellSystem::OnTabFailure(const Message_JsonBundle& error) {
    ShowFailure(error);
    failed_ = true;
}

void StoreSellSystem::OnTabReply(int tab, const std::string& body) {
    // Uninstall may have cleared the client while the reply was on its way, so the name used in
    // the log falls back to the bare tab path.
    const std::string api = httpConnection != nullptr
                                ? httpConnection->GetAPI(APICode::StoreSell) + listSaleName[tab]
                                : listSaleName[tab];
    // Handles a reply that arrived but cannot be used just like a failed request: log, popup,
    // failed_ set and no step towards completion.
    auto refuse = [&](const std::string& why) {
        engine::Log::Error("StoreSellSystem: the reply of " + api + " " + why + "; the tab counts as failed");
        OnTabFailure(httpConnection != nullptr ? httpConnection->ConnectionErrorRecord(api, true)
                                               : Message_JsonBundle{});
    };
    // Tested before the comparison and the parse, so an oversized body costs neither. A body of
    // exactly kMaxReplyBytes is still accepted.
    if (body.size() > kMaxReplyBytes) return refuse("is over the size limit");
    // An unchanged body keeps the parsed list, and with it the pointers the cells hold. The second
    // test forces a parse while the tab has no list yet, even if the texts happen to be equal.
    if (body != dataString[tab] || !listSaleDataArray[tab]) {
        // Parsed into a local first, so a refused reply leaves the tab's earlier list and text
        // untouched.
        std::vector<SaleData_JsonBundle> offers;
        if (!engine::JsonReader::ReadArray(body, offers)) return refuse("is not a list of offers");
        if (offers.size() > kMaxOffers) {
            engine::Log::Error("StoreSellSystem: " + api + " has " + std::to_string(offers.size()) +
                               " offers; the first " + std::to_string(kMaxOffers) + " are kept");
            offers.resize(kMaxOffers);
        }
        // Stored only after a good parse. If a bad body were remembered, the same body would pass
        // as unchanged next time and never be refused again.
        dataString[tab] = body;
        listSaleDataArray[tab] = std::move(offers);
    }
    UpdateSellDataComplete();
}

// An index outside the tabs and a tab without a list both count as zero rows, so Rebuild can be
// called at any time and simply empties the list.
int StoreSellSystem::RowCount(int tab) const {
    if (tab < 0 || tab >= kTabs || !listSaleDataArray[tab]) return 0;
    return static_cast<int>(listSaleDataArray[tab]->size());
}

void StoreSellSystem::Rebuild(int tab) {
    if (ui.scrollList_Sell_Store != nullptr) ui.scrollList_Sell_Store->InitData(RowCount(tab));
}

// Counts answered tabs and acts on the last one. Replies may come in any order, since only their
// number matters.
void StoreSellSystem::UpdateSellDataComplete() {
    ++completeCount;
    if (completeCount < kTabs) return;
    // If the seed tab is already on, its list is rebuilt directly. If it is off, switching it on
    // runs the listener from InitializeToggle, which clears the other tabs, sets nowToggleIndex
    // and rebuilds. Without a toggle that last step is called by hand.
    if (ui.toggleSeed_Sell_Store != nullptr && ui.toggleSeed_Sell_Store->isOn())
        Rebuild(0);
    else if (ui.toggleSeed_Sell_Store != nullptr)
        ui.toggleSeed_Sell_Store->SetIsOn(true);
    else
        SetupToggleEvent(true, 0);
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreSell, true, kFadeSeconds, engine::Ease::Linear);
}

void StoreSellSystem::SetupToggleEvent(bool flag, int index) {
    if (!flag || index < 0 || index >= kTabs) return;
    // Set before Rebuild, because the fill callback reads it to find each row's offer.
    nowToggleIndex = index;
    Rebuild(index);
}

// Turns a tab and row into an offer, or null when either is out of range or the tab has no list.
// The pointer reaches into the tab's vector, so use it at once and look it up again in later
// callbacks, as a new fetch may have replaced the list.
const SaleData_JsonBundle* StoreSellSystem::OfferAt(int toggle, int btn) const {
    if (toggle < 0 || toggle >= kTabs || !listSaleDataArray[toggle]) return nullptr;
    const auto& offers = *listSaleDataArray[toggle];
    if (btn < 0 || btn >= static_cast<int>(offers.size())) return nullptr;
    return &offers[static_cast<size_t>(btn)];
}

// Looks the offer's goods up in the game tables. Null, also given when the table manager is
// missing, is logged here, so callers just return.
std::shared_ptr<Quorvale::IDataBase> StoreSellSystem::RecordOf(const SaleData_JsonBundle& offer) const {
    Quorvale::IDataBasePtr record =
        dataBaseManager != nullptr ? dataBaseManager->GetIDataBaseByIdAndType(offer.item_id, offer.item_type)
                                   : nullptr;
    if (record == nullptr)
        engine::Log::Error("StoreSellSystem: offer " + std::to_string(offer.id) + " takes " +
                           offer.item_type + " " + std::to_string(offer.item_id) + ", which the tables lack");
    return record;
}

// How many pieces the player holds, or nothing when the player has no such entry. Pets are counted
// by their fragments, not by whole pets; any other type is looked up in the bag by item id.
std::optional<int32_t> StoreSellSystem::Owned(const SaleData_JsonBundle& offer) {
    if (offer.item_type == "pet") {
        auto pet = Quorvale::Infoinspector::GetPetsbyPetID(offer.item_id);
        if (!pet) return std::nullopt;
        return pet->Now_Fragment;
    }
    auto entry = Quorvale::Infoinspector::GetBackagebyItemID(offer.item_id);
    if (!entry) return std::nullopt;
    return entry->count;
}

void StoreSellSystem::EventSetupTradePage(int toggle, int btn) {
    const SaleData_JsonBundle* offer = OfferAt(toggle, btn);
    if (offer == nullptr) return;
    Quorvale::IDataBasePtr record = RecordOf(*offer);
    if (record == nullptr) return;  // refused: nothing to show or sell
    // The number of batches the player can sell, worked out once as the page opens and then used
    // as the upper limit by the count handlers. A missing entry counts as 0 pieces held.
    const int32_t batches = StoreTradeMath::SellBatches(Owned(*offer).value_or(0), offer->count);
    if (ui.textItemName_Trade_Sell_Store != nullptr) ui.textItemName_Trade_Sell_Store->text = NameOf(*record);
    if (ui.imageItemIcon_Trade_Sell_Store != nullptr)
        ui.imageItemIcon_Trade_Sell_Store->sprite = record->icon;
    if (ui.imageCoin_Trade_Sell_Store != nullptr)
        ui.imageCoin_Trade_Sell_Store->sprite = offer->currency == "coin" ? spriteCoin : spriteCoinG;
    if (ui.textDescription_Trade_Sell_Store != nullptr)
        ui.textDescription_Trade_Sell_Store->text = StoreTradeMath::SellDescription(
            {CanSell, PC, Serving, TheProduct, {}, {}}, offer->count, batches);
    // Price and limit are copied into the handlers instead of the offer pointer, which a later
    // fetch could leave dangling.
    const int32_t coin = offer->coin;
    std::weak_ptr<bool> alive = alive_;
    if (uIEventManager != nullptr) {
        uIEventManager->InputFieldEndEditEventAddListener(
            ui.inputFieldCount_Trade_Sell_Store, [this, alive, batches, coin](const std::string& text) {
                if (!alive.expired()) EventCustomize(batches, coin, text);
            });
        uIEventManager->BtnEventAddListener(ui.btnReduce_Trade_Sell_Store, [this, alive, batches, coin] {
            if (!alive.expired()) EventReduce(batches, coin);
        });
        uIEventManager->BtnEventAddListener(ui.btnIncrease_Trade_Sell_Store, [this, alive, batches, coin] {
            if (!alive.expired()) EventIncrease(batches, coin);
        });
        // Passes the indexes, not the offer, so EventTrade looks it up afresh when the button is
        // pressed.
        uIEventManager->BtnEventAddListener(ui.btnShop_Trade_Sell_Store, [this, alive, toggle, btn] {
            if (!alive.expired()) EventTrade(toggle, btn);
        });
    }
    // Also serves to set the page up: it brings the count within this offer's limit, works out the
    // price and fills both fields. After ResetTrade the count is 1, so this asks for 0 and leaves
    // the lower bound to Clamp.
    EventReduce(batches, coin);
    // EventTrade switches the page's input off and a successful sale does not switch it back on,
    // so each opening has to.
    TradePageInput(true);
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreSell_Trade, true, 0.f, engine::Ease::Linear);
}

void StoreSellSystem::EventReduce(int limit, int coin) {
    // Widened to 64 bits before the step, so it cannot overflow at the ends of the int range;
    // Clamp then brings it back within the limit. The price comes second because it is derived
    // from the new count.
    SetCount(int64_t{countTradePage} - 1, limit);
    priceTradePage = StoreTradeMath::Product(coin, countTradePage);
    SetupText_CountAndPrice();
}

void StoreSellSystem::EventIncrease(int limit, int coin) {
    SetCount(int64_t{countTradePage} + 1, limit);
    priceTradePage = StoreTradeMath::Product(coin, countTradePage);
    SetupText_CountAndPrice();
}

void StoreSellSystem::EventCustomize(int limit, int coin, const std::string& text) {
    // Text that does not parse keeps the current count. The accepted number is then written back
    // over what the player typed, so the field always shows what would be sold.
    SetCount(StoreTradeMath::ParseCount(text).value_or(countTradePage), limit);
    priceTradePage = StoreTradeMath::Product(coin, countTradePage);
    SetupText_CountAndPrice();
}

void StoreSellSystem::SetCount(int64_t v, int limit) { countTradePage = StoreTradeMath::Clamp(v, limit); }

void StoreSellSystem::SetCountForBtn(int v, int limit) {
    SetCount(static_cast<int64_t>(countTradePage) + v, limit);
}

// Uses the count as it stands, so set the count first.
void StoreSellSystem::SetPrice(int coin) { priceTradePage = StoreTradeMath::Product(coin, countTradePage); }

// Cuts the shop off from its services while its listeners stay attached. Later presses find null:
// a fetch is logged and dropped, a sale returns before sending and fades are skipped.
void StoreSellSystem::Uninstall() {
    httpConnection = nullptr;
    dataBaseManager = nullptr;
    watchUIManager = nullptr;
    uIEventManager = nullptr;
}

void StoreSellSystem::SetupText_CountAndPrice() {
    if (ui.inputFieldCount_Trade_Sell_Store != nullptr)
        ui.inputFieldCount_Trade_Sell_Store->SetTextWithoutNotify(std::to_string(countTradePage));
    if (ui.textPrice_Trade_Sell_Store != nullptr)
        ui.textPrice_Trade_Sell_Store->text = std::to_string(priceTradePage);
}

// Only stops or lets through taps; the page stays visible either way.
void StoreSellSystem::TradePageInput(bool on) {
    if (ui.canvasGroupStoreSell_Trade != nullptr) ui.canvasGroupStoreSell_Trade->blocksRaycasts = on;
}

void StoreSellSystem::EventTrade(int toggle, int btn) {
    const SaleData_JsonBundle* offer = OfferAt(toggle, btn);
    if (offer == nullptr || httpConnection == nullptr) return;
    // Off before the request leaves, so a second tap cannot send the same sale twice. The failure
    // paths switch it on again.
    TradePageInput(false);
    // The count is in batches, not pieces: offer 7 sold three times sends {"id":7,"count":3}. Both
    // values are integers, so the text needs no escaping.
    const std::string body =
        "{\"id\":" + std::to_string(offer->id) + ",\"count\":" + std::to_string(countTradePage) + "}";
    std::weak_ptr<bool> alive = alive_;
    httpConnection->SendData(
        httpConnection->Url_Server, httpConnection->GetAPI(APICode::StoreSell) + listSaleName[toggle],
        HttpMethod::POST,
        [this, alive, toggle](const std::string& reply) {
            if (!alive.expired()) OnReceipt(toggle, reply);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (alive.expired()) return;
            ShowFailure(error);
            // The sale did not go through, so the page takes input again with the chosen count
            // still in place.
            TradePageInput(true);
        },
        Quorvale::HttpConnection::HttpConnection::Body(body.begin(), body.end()),
        {{"Authorization", TCPconnection::Token}});
}

// Ends a sale: the receipt is read, the result text written, the player's data refreshed and the
// result page laid over the trade page.
void StoreSellSystem::OnReceipt(int toggle, const std::string& body) {
    ReceiptBundle_Sell_Store receipt;
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, receipt)) {
        // The server's answer cannot be told, so the sale counts as failed.
        const std::string api = httpConnection->GetAPI(APICode::StoreSell) + listSaleName[toggle];
        engine::Log::Error("StoreSellSystem: the receipt of " + api +
                           " does not parse; the sale counts as failed");
        ShowFailure(httpConnection->ConnectionErrorRecord(api, true));
        TradePageInput(true);
        return;
    }
    // Any currency other than "coin" is worded as the second coin, the same split that picks the
    // coin picture in EventSetupTradePage.
    const std::string& word = receipt.currency == "coin" ? textCoin : textGCoin;
    engine::Log::Error("_coinType=" + word);
    // For a receipt of 120 coins the text is strGet, a space, the coin's name and "X120". The
    // amount is the server's, not the price worked out on the trade page.
    if (ui.textDescription_Result_Sell_Store != nullptr)
        ui.textDescription_Result_Sell_Store->text = strGet + " " + word + "X" + std::to_string(receipt.coin);
    // Both refreshes are optional hooks, skipped when unset. The second gets the receipt's item
    // type, so only the kind of goods that was sold needs fetching.
    if (UpdatePlayerData) UpdatePlayerData();
    if (UpdateDataByType) UpdateDataByType(receipt.item_type);
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreSell_Result, true, 0.f, engine::Ease::Linear);
}

void StoreSellSystem::EventBackTrade() {
    ResetTrade();
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreSell_Trade, false, 0.f, engine::Ease::Linear);
}

void StoreSellSystem::ResetTrade() {
    if (ui.textItemName_Trade_Sell_Store != nullptr) ui.textItemName_Trade_Sell_Store->text.clear();
    if (ui.textDescription_Trade_Sell_Store != nullptr) ui.textDescription_Trade_Sell_Store->text.clear();
    if (ui.inputFieldCount_Trade_Sell_Store != nullptr)
        ui.inputFieldCount_Trade_Sell_Store->SetTextWithoutNotify("");
    if (ui.textPrice_Trade_Sell_Store != nullptr) ui.textPrice_Trade_Sell_Store->text.clear();
    // Back to the starting count, so the next offer does not begin with the number chosen for this
    // one.
    countTradePage = 1;
    priceTradePage = 0;
}

void StoreSellSystem::EventBackResult() { ResetResult(); }

void StoreSellSystem::ResetResult() {
    // Fills the current tab's rows again, since the sale may have changed what the player holds.
    Rebuild(nowToggleIndex);
    if (ui.textDescription_Result_Sell_Store != nullptr) ui.textDescription_Result_Sell_Store->text.clear();
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreSell_Result, false, 0.f, engine::Ease::Linear);
}

// Shows what an offer takes. Items and pets have separate pages, and each branch fills its page
// completely before fading it in.
void StoreSellSystem::EventSetupDescriptionPage(int toggle, int btn) {
    const SaleData_JsonBundle* offer = OfferAt(toggle, btn);
    if (offer == nullptr) return;
    if (offer->item_type == "item") {
        Quorvale::IDataBasePtr record = RecordOf(*offer);
        if (record == nullptr) return;
        if (ui.textItemName_Description_Item_Sell_Store != nullptr)
            ui.textItemName_Description_Item_Sell_Store->text = NameOf(*record);
        for (engine::Image* image : {ui.imageItemIcon_Description_Item_Sell_Store,
                                     ui.imageItemIconShadow_Description_Item_Sell_Store})
            if (image != nullptr) image->sprite = record->icon;
        if (ui.textDescription_Description_Item_Sell_Store != nullptr) {
            // Falls back to the table's own description when there is no translation, as NameOf
            // does for names.
            std::string text = LanguageText(record->Description_0);
            ui.textDescription_Description_Item_Sell_Store->text = text.empty() ? record->Description : text;
        }
        if (uIEventManager != nullptr)
            uIEventManager->FadeInOut(ui.canvasGroup_Description_Item_Sell_Store, true, kFadeSeconds,
                                      engine::Ease::Linear);
    } else if (offer->item_type == "pet") {
        // Taken from the pet table directly, because the stats, skill and rarity are needed as
        // well. They describe the template, not the player's own pet.
        auto pet =
            dataBaseManager != nullptr ? dataBaseManager->GetPetsDataBaseByID(offer->item_id) : nullptr;
        if (pet == nullptr) {
            engine::Log::Error("StoreSellSystem: no pet template " + std::to_string(offer->item_id));
            return;
        }
        // Keeps the index within the five triggers whatever the table holds: a rarity of 7 becomes
        // 4, and -1 becomes 0.
        const int rare = std::clamp(static_cast<int>(pet->_rareType), 0, 4);
        if (ui.textName_Description_Pet_Sell_Store != nullptr)
            ui.textName_Description_Pet_Sell_Store->text = NameOf(*pet);
        if (ui.imageIcon_Description_Pet_Sell_Store != nullptr)
            ui.imageIcon_Description_Pet_Sell_Store->sprite = pet->FullSprite;
        if (ui.animatorIcon_Description_Pet_Sell_Store != nullptr)
            ui.animatorIcon_Description_Pet_Sell_Store->SetTrigger("Play");
        if (ui.animatorPedestal_Description_Pet_Sell_Store != nullptr)
            ui.animatorPedestal_Description_Pet_Sell_Store->SetTrigger(kRareTriggers[rare]);
        const auto& sprites = ui.spritesPetRareRank_Description_Pet_Sell_Store;
        // The triggers are a fixed array, but the sprites are a list within ui that may be
        // shorter, so the index is tested once more.
        if (ui.imageRare_Description_Pet_Sell_Store != nullptr && static_cast<size_t>(rare) < sprites.size())
            ui.imageRare_Description_Pet_Sell_Store->sprite = sprites[static_cast<size_t>(rare)];
        if (ui.textLevel_Description_Pet_Sell_Store != nullptr)
            ui.textLevel_Description_Pet_Sell_Store->text = std::to_string(pet->Level);
        if (ui.textHP_Description_Pet_Sell_Store != nullptr)
            ui.textHP_Description_Pet_Sell_Store->text = Number(pet->Max_HP);
        if (ui.textATK_Description_Pet_Sell_Store != nullptr)
            ui.textATK_Description_Pet_Sell_Store->text = Number(pet->ATK);
        if (ui.textSPD_Description_Pet_Sell_Store != nullptr)
            ui.textSPD_Description_Pet_Sell_Store->text = Number(pet->SPD);
        if (ui.textSkillName_Description_Pet_Sell_Store != nullptr) {
            std::string text = LanguageText(pet->Skill_Name_0);
            ui.textSkillName_Description_Pet_Sell_Store->text = text.empty() ? pet->Skill_Name : text;
        }
        if (ui.textSkillDescription_Description_Pet_Sell_Store != nullptr) {
            std::string text = LanguageText(pet->Skill_Instruction_0);
            ui.textSkillDescription_Description_Pet_Sell_Store->text =
                text.empty() ? pet->Skill_Instruction : text;
        }
        if (uIEventManager != nullptr)
            uIEventManager->FadeInOut(ui.canvasGroup_Description_Pet_Sell_Store, true, kFadeSeconds,
                                      engine::Ease::Linear);
    } else {
        // Any other type opens no page and is only logged, with the type's name.
        engine::Log::Error(
            "StoreShopSystem.EventSetupDescriptionPage() 異常\n找不到對應的資料類型，Item_type : " +
            offer->item_type);
    }
}

// Opens with a fade but closes at once, since the texts and pictures are already emptied when the
// page goes.
void StoreSellSystem::EventBackDescriptionItem() {
    if (ui.textItemName_Description_Item_Sell_Store != nullptr)
        ui.textItemName_Description_Item_Sell_Store->text.clear();
    if (ui.textDescription_Description_Item_Sell_Store != nullptr)
        ui.textDescription_Description_Item_Sell_Store->text.clear();
    for (engine::Image* image :
         {ui.imageItemIcon_Description_Item_Sell_Store, ui.imageItemIconShadow_Description_Item_Sell_Store})
        if (image != nullptr) image->sprite.clear();
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroup_Description_Item_Sell_Store, false, 0.f,
                                  engine::Ease::Linear);
}

void StoreSellSystem::EventBackDescriptionPet() {
    for (engine::Label* label :
         {ui.textName_Description_Pet_Sell_Store, ui.textLevel_Description_Pet_Sell_Store,
          ui.textHP_Description_Pet_Sell_Store, ui.textATK_Description_Pet_Sell_Store,
          ui.textSPD_Description_Pet_Sell_Store, ui.textSkillName_Description_Pet_Sell_Store,
          ui.textSkillDescription_Description_Pet_Sell_Store})
        if (label != nullptr) label->text.clear();
    for (engine::Image* image :
         {ui.imageIcon_Description_Pet_Sell_Store, ui.imageRare_Description_Pet_Sell_Store})
        if (image != nullptr) image->sprite.clear();
    // Returns both animators to rest, so the next pet's "Play" and rarity triggers start from
    // "Idle" and not from the last pet's state.
    for (engine::Animator* animator :
         {ui.animatorIcon_Description_Pet_Sell_Store, ui.animatorPedestal_Description_Pet_Sell_Store})
        if (animator != nullptr) animator->SetTrigger("Idle");
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroup_Description_Pet_Sell_Store, false, 0.f,
                                  engine::Ease::Linear);
}
