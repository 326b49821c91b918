/*
 * Runs the buy shop: it fetches the offers of four tabs, lists them three to a row, and takes the
 * player through a description or trade page to a server receipt. BuildScene makes the hidden
 * pages, and Initialize then wires whatever parts and services have been set by that time. A tap
 * on the lobby's shop button starts one GET per tab; the replies fill the cached rows, and the
 * panel fades in once enough have been counted. Rows, trade and receipt all find an offer by tab,
 * row and slot in that cache, so a limit changed by a receipt shows at the next rebuild. Callbacks
 * hold a weak pointer to alive_ and do nothing once the shop is gone.
 */
#include "shop/StoreShopSystem.h"

#include <algorithm>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "data/tables/DataBasePlayer.h"
#include "data/tables/IDataBase.h"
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
#include "shell/widgets/ButtonOrder.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "shop/CellData_Shop_Store.h"
#include "shop/ReceiptBundle_Shop_Store.h"
#include "shop/StoreTradeMath.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

using engine::UiBuilder;

// Indexed by the pet's rarity, 0 to 4, in the same order as the rare-rank sprites that BuildScene
// lists. A change to the order or length of one needs the same change in the other and in the
// clamp in EventSetupDescriptionPage.
const char* const kRareTriggers[] = {"Rare_White", "Rare_Copper", "Rare_Silver", "Rare_Gold", "Rare_Rainbow"};

// The page is hidden through its CanvasGroup, with alpha 0 and raycasts off, and not by
// deactivating the object. It relies on CreatePanel returning an object that already carries a
// CanvasGroup, since the group is used straight away.
engine::CanvasGroup* HiddenPage(engine::Object* parent, const std::string& name) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, {1000.f, 1400.f});
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

// Labels here are display only. Leaving raycastTarget on would let a label that lies over a slot's
// button image catch the tap meant for the button.
engine::Label* Text(engine::Object* parent, const std::string& name, engine::Vector2 at,
                    engine::Vector2 size) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, "", at, size);
    label->raycastTarget = false;
    return label;
}

// Takes no taps either, which matters most for the row overlays: "Pressed" and "SoldOut" are 300
// by 440, the full size of the slot they cover.
engine::Image* Picture(engine::Object* parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size) {
    engine::Image* image = UiBuilder::CreateImage(parent, name, at, size);
    image->raycastTarget = false;
    return image;
}

// A row of three offer slots; each slot's button object carries the parts the cell looks up.
engine::ObjectTemplate RowTemplate() {
    // The template holds a builder function, so each row is a fresh object tree. The child names
    // are a contract with CellData_Shop_Store, which looks the parts up; renaming one here means
    // renaming it there.
    return engine::ObjectTemplate("ShopRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("ShopRow");
        auto* rect = row->AddComponent<engine::UiRect>();
        rect->pivot = {0.5f, 1.f};
        rect->extraSize = {960.f, 460.f};
        for (int i = 0; i < CellData_Shop_Store::kSlots; ++i) {
            // Centres the slots at x = -310, 0 and 310. With a width of 300 that leaves a gap of
            // 10 between neighbours and spans 920 of the row's 960.
            const float x = -310.f + 310.f * static_cast<float>(i);
            engine::Image* button =
                UiBuilder::CreateImage(row, "Slot" + std::to_string(i), {x, 0.f}, {300.f, 440.f});
            engine::Object* slot = button->object();
            Picture(slot, "Icon", {0.f, 60.f}, {200.f, 200.f});
            Text(slot, "Name", {0.f, -80.f}, {290.f, 50.f});
            Picture(slot, "CostType", {-100.f, -140.f}, {50.f, 50.f});
            Text(slot, "SellingPrice", {0.f, -140.f}, {150.f, 50.f});
            // The text is a child of the badge, so the two are shown or hidden together by
            // switching the badge object. The sold-out overlay below is built the same way.
            engine::Object* discount = Picture(slot, "Discount", {100.f, 180.f}, {100.f, 60.f})->object();
            Text(discount, "TextDiscount", {0.f, 0.f}, {100.f, 60.f});
            Text(slot, "DiscountPrice", {0.f, -190.f}, {150.f, 50.f});
            engine::Object* pressed = Picture(slot, "Pressed", {0.f, 0.f}, {300.f, 440.f})->object();
            pressed->SetActive(false);
            engine::Object* soldOut = Picture(slot, "SoldOut", {0.f, 0.f}, {300.f, 440.f})->object();
            Text(soldOut, "TextSoldOut", {0.f, 0.f}, {290.f, 80.f});
            soldOut->SetActive(false);
        }
        // Added after the slots are in place, so the parts exist by the time the cell component is
        // on the row.
        row->AddComponent<CellData_Shop_Store>();
        return row;
    });
}

// Formats a pet stat for display. std::to_string gives six decimals, so 12.5 arrives as
// "12.500000" and leaves as "12.5". Trimming happens only when there is a decimal point, which
// keeps the zeros of a whole part such as 100.
std::string Number(float v) {
    std::string s = std::to_string(v);
    // The default float form: no trailing zeros.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        // When all decimals were zeros the point is left at the end: "100.000000" is cut to "100."
        // and then to "100".
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

}  // namespace

// Each page is created directly under parent with its own CanvasGroup, as a sibling of the shop
// panel and not its child, so a page can be shown or hidden without touching the others. With no
// parent the returned struct has nothing built in it; the rest of the class checks the parts for
// null before use.
StoreShopSystem::SceneRefs StoreShopSystem::BuildScene(engine::Object* parent) {
    SceneRefs r;
    if (parent == nullptr) {
        engine::Log::Error("StoreShopSystem.BuildScene: no parent");
        return r;
    }
    r.canvasGroupStoreShop = HiddenPage(parent, "canvasGroupStoreShop");
    engine::Object* panel = r.canvasGroupStoreShop->object();
    r.toggleSpecials_Shop_Store = UiBuilder::CreateToggle(panel, "toggleSpecials_Shop_Store", "Specials",
                                                          {-360.f, 560.f}, {220.f, 90.f});
    r.toggleSeed_Shop_Store =
        UiBuilder::CreateToggle(panel, "toggleSeed_Shop_Store", "Seeds", {-120.f, 560.f}, {220.f, 90.f});
    r.togglePet_Shop_Store =
        UiBuilder::CreateToggle(panel, "togglePet_Shop_Store", "Pets", {120.f, 560.f}, {220.f, 90.f});
    r.toggleOther_Shop_Store =
        UiBuilder::CreateToggle(panel, "toggleOther_Shop_Store", "Other", {360.f, 560.f}, {220.f, 90.f});
    r.btnBack_Shop_Store =
        UiBuilder::CreateButton(panel, "btnBack_Shop_Store", "Back", {400.f, 650.f}, {140.f, 80.f});
    const engine::Vector2 size{960.f, 1100.f};
    // The content is as wide as the view and starts with height 0, and scrolling is limited to the
    // vertical axis. The rows come later, when Rebuild passes their number to the list.
    engine::ScrollView* scroll =
        UiBuilder::CreateScrollView(panel, "scrollList_Shop_Store", {0.f, -80.f}, size, {size.x, 0.f});
    scroll->horizontal = false;
    scroll->vertical = true;
    r.scrollList_Shop_Store = scroll->object()->AddComponent<RowCacheScrollList>();
    // The list makes its row views from this template; the OnFill listener added in Initialize
    // then looks for the CellData_Shop_Store on each view.
    r.scrollList_Shop_Store->Prefab = RowTemplate();

    r.canvasGroup_Description_Item_Shop_Store = HiddenPage(parent, "canvasGroup_Description_Item_Shop_Store");
    engine::Object* item = r.canvasGroup_Description_Item_Shop_Store->object();
    r.textItemName_Description_Item_Shop_Store =
        Text(item, "textItemName_Description_Item_Shop_Store", {0.f, 500.f}, {800.f, 80.f});
    r.imageItemIcon_Description_Item_Shop_Store =
        Picture(item, "imageItemIcon_Description_Item_Shop_Store", {0.f, 200.f}, {300.f, 300.f});
    r.textDescription_Description_Item_Shop_Store =
        Text(item, "textDescription_Description_Item_Shop_Store", {0.f, -200.f}, {800.f, 400.f});
    r.btnBack_Description_Item_Shop_Store = UiBuilder::CreateButton(
        item, "btnBack_Description_Item_Shop_Store", "Back", {400.f, 620.f}, {140.f, 100.f});

    r.canvasGroup_Description_Pet_Shop_Store = HiddenPage(parent, "canvasGroup_Description_Pet_Shop_Store");
    engine::Object* pet = r.canvasGroup_Description_Pet_Shop_Store->object();
    r.textName_Description_Pet_Shop_Store =
        Text(pet, "textName_Description_Pet_Shop_Store", {0.f, 560.f}, {800.f, 80.f});
    r.imageIcon_Description_Pet_Shop_Store =
        Picture(pet, "imageIcon_Description_Pet_Shop_Store", {0.f, 250.f}, {400.f, 400.f});
    r.animatorIcon_Description_Pet_Shop_Store =
        r.imageIcon_Description_Pet_Shop_Store->object()->AddComponent<engine::Animator>();
    // "Idle" is also the trigger that EventBackDescriptionPet sets on closing, so the page starts
    // from and returns to the same state.
    r.animatorIcon_Description_Pet_Shop_Store->SetDefaultState("Idle");
    engine::Image* pedestal =
        Picture(pet, "imagePedestal_Description_Pet_Shop_Store", {0.f, 20.f}, {400.f, 80.f});
    r.animatorPedestal_Description_Pet_Shop_Store = pedestal->object()->AddComponent<engine::Animator>();
    r.animatorPedestal_Description_Pet_Shop_Store->SetDefaultState("Idle");
    r.imageRare_Description_Pet_Shop_Store =
        Picture(pet, "imageRare_Description_Pet_Shop_Store", {-380.f, 560.f}, {120.f, 80.f});
    r.textLevel_Description_Pet_Shop_Store =
        Text(pet, "textLevel_Description_Pet_Shop_Store", {-300.f, -80.f}, {300.f, 60.f});
    r.textHP_Description_Pet_Shop_Store =
        Text(pet, "textHP_Description_Pet_Shop_Store", {100.f, -80.f}, {300.f, 60.f});
    r.textATK_Description_Pet_Shop_Store =
        Text(pet, "textATK_Description_Pet_Shop_Store", {-300.f, -160.f}, {300.f, 60.f});
    r.textSPD_Description_Pet_Shop_Store =
        Text(pet, "textSPD_Description_Pet_Shop_Store", {100.f, -160.f}, {300.f, 60.f});
    r.textSkillName_Description_Pet_Shop_Store =
        Text(pet, "textSkillName_Description_Pet_Shop_Store", {0.f, -260.f}, {800.f, 60.f});
    r.textSkillDescription_Description_Pet_Shop_Store =
        Text(pet, "textSkillDescription_Description_Pet_Shop_Store", {0.f, -420.f}, {800.f, 240.f});
    r.btnBack_Description_Pet_Shop_Store = UiBuilder::CreateButton(pet, "btnBack_Description_Pet_Shop_Store",
                                                                   "Back", {400.f, 620.f}, {140.f, 100.f});
    // Order matters: position 0 is the lowest rarity index and position 4 the highest, matching
    // kRareTriggers.
    r.spritesPetRareRank_Description_Pet_Shop_Store = {"ui/rare_white", "ui/rare_copper", "ui/rare_silver",
                                                       "ui/rare_gold", "ui/rare_rainbow"};

    r.canvasGroupStoreShop_Trade = HiddenPage(parent, "canvasGroupStoreShop_Trade");
    engine::Object* trade = r.canvasGroupStoreShop_Trade->object();
    r.textItemName_Trade_Shop_Store =
        Text(trade, "textItemName_Trade_Shop_Store", {0.f, 520.f}, {800.f, 80.f});
    r.imageItemIcon_Trade_Shop_Store =
        Picture(trade, "imageItemIcon_Trade_Shop_Store", {0.f, 280.f}, {300.f, 300.f});
    r.textDescription_Trade_Shop_Store =
        Text(trade, "textDescription_Trade_Shop_Store", {0.f, 0.f}, {900.f, 240.f});
    r.btnReduce_Trade_Shop_Store =
        UiBuilder::CreateButton(trade, "btnReduce_Trade_Shop_Store", "-", {-300.f, -200.f}, {120.f, 100.f});
    r.inputFieldCount_Trade_Shop_Store =
        UiBuilder::CreateInputField(trade, "inputFieldCount_Trade_Shop_Store", {0.f, -200.f}, {360.f, 100.f});
    r.btnIncrease_Trade_Shop_Store =
        UiBuilder::CreateButton(trade, "btnIncrease_Trade_Shop_Store", "+", {300.f, -200.f}, {120.f, 100.f});
    r.imageCoin_Trade_Shop_Store =
        Picture(trade, "imageCoin_Trade_Shop_Store", {-120.f, -340.f}, {80.f, 80.f});
    r.textPrice_Trade_Shop_Store = Text(trade, "textPrice_Trade_Shop_Store", {60.f, -340.f}, {300.f, 80.f});
    r.btnShop_Trade_Shop_Store =
        UiBuilder::CreateButton(trade, "btnShop_Trade_Shop_Store", "Buy", {0.f, -520.f}, {360.f, 120.f});
    r.btnBack_Trade_Shop_Store =
        UiBuilder::CreateButton(trade, "btnBack_Trade_Shop_Store", "Back", {400.f, 620.f}, {140.f, 100.f});

    r.canvasGroupStoreShop_Result = HiddenPage(parent, "canvasGroupStoreShop_Result");
    engine::Object* result = r.canvasGroupStoreShop_Result->object();
    r.imageItemIcon_Result_Shop_Store =
        Picture(result, "imageItemIcon_Result_Shop_Store", {0.f, 200.f}, {300.f, 300.f});
    r.textDescription_Result_Shop_Store =
        Text(result, "textDescription_Result_Shop_Store", {0.f, -150.f}, {800.f, 300.f});
    r.btnBack_Result_Shop_Store =
        UiBuilder::CreateButton(result, "btnBack_Result_Shop_Store", "OK", {0.f, -500.f}, {300.f, 120.f});
    return r;
}

StoreShopSystem::StoreShopSystem() = default;
// The callbacks test expired(), which turns true when alive_ is destroyed along with the other
// members. They must therefore capture a weak_ptr; a shared copy held by a callback would keep the
// flag alive and let the callback reach a destroyed shop.
StoreShopSystem::~StoreShopSystem() { *alive_ = false; }

// An empty result means "no translation": there is no language manager, the key is empty, or the
// lookup gave nothing. Callers test for it and fall back to the plain text in the table record.
std::string StoreShopSystem::LanguageText(const std::string& key) const {
    LanguageManager* lang = LanguageManager::Instance();
    return lang != nullptr && !key.empty() ? lang->GetText(key) : std::string();
}

std::string StoreShopSystem::NameOf(const Quorvale::IDataBase& record) const {
    std::string name = LanguageText(record.Name_0);
    return name.empty() ? record.Name : name;
}

// Call it after ui, uIEventManager and btnShop_MiainLobby_Store are set, because a part that is
// null now gets no listener. Call it once, since another run would add the list, toggle and button
// listeners again. httpConnection is read only when a request starts, so it may be set later.
void StoreShopSystem::Initialize() {
    dataBaseManager = Quorvale::DataBaseManager::Instance;
    // Each pair ties a text member to its key in the language data. A failed read is only logged
    // and the setup goes on, so missing language data does not keep the shop from opening.
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"},
                                  {CanBuy, "CanBuy"},
                                  {PC, "PC"},
                                  {Serving, "Serving"},
                                  {TheProduct, "TheProduct"},
                                  {BuyMax, "BuyMax"},
                                  {Unlimited, "Unlimited"},
                                  {Reward_Get, "Reward_Get"}}))
        engine::Log::Error("StoreShopSystem.Initialize: the language choice cannot be read; English texts");
    // Clears rows and reply texts together. OnTabReply skips parsing only if the text matches and
    // rows exist, so the two have to describe the same reply.
    for (auto& rows : listTriplePurchaseDataGroup) rows.reset();
    for (auto& text : dataString) text.clear();
    std::weak_ptr<bool> alive = alive_;
    if (RowCacheScrollList* list = ui.scrollList_Shop_Store) {
        // Fills one row view on the list's request. The rows come from the tab in nowToggleIndex,
        // not from an argument, so that index has to be right before the list is rebuilt.
        list->OnFill.AddListener(
            [this, alive](int index, engine::Object* view, const RowCacheScrollList::Images&,
                          const RowCacheScrollList::Labels&, const RowCacheScrollList::Buttons&,
                          const RowCacheScrollList::CanvasGroups&, const RowCacheScrollList::Animators&) {
                if (alive.expired() || view == nullptr) return;
                const auto& rows = listTriplePurchaseDataGroup[static_cast<size_t>(nowToggleIndex)];
                auto* cell = view->GetComponent<CellData_Shop_Store>();
                // Covers a request for a tab that has not been fetched, or for an index beyond its
                // rows; the view is then left as it is.
                if (cell == nullptr || !rows || index < 0 || index >= static_cast<int>(rows->size())) return;
                CellBundle_Shop_Store bundle;
                bundle.storeShopSystem = this;
                // Hands over a pointer into the cached rows, not a copy. It holds until OnTabReply
                // replaces the rows of that tab.
                bundle.purchaseDataGroup_JsonBundle = &(*rows)[static_cast<size_t>(index)];
                bundle.nowToggleIndex = nowToggleIndex;
                bundle.nowGroupIndex = index;
                cell->Initialize(bundle);
            });
        list->OnHeight.Add([](int) { return kRowHeight; });
    }
    InitializeToggle();
    // Every tap on the lobby button fetches all tabs again; the panel is not opened here but by
    // UpdateShopDataComplete.
    if (btnShop_MiainLobby_Store != nullptr)
        btnShop_MiainLobby_Store->onClick.AddListener([this, alive] {
            if (!alive.expired()) InitializePurchaseListData();
        });
    InitializeButton();
    initialized_ = true;
}

void StoreShopSystem::InitializeToggle() {
    std::weak_ptr<bool> alive = alive_;
    // The position in this array is the tab index used throughout: 0 specials, 1 seeds, 2 pets, 3
    // other. The same index picks the request path in listPurchaseName and the cached rows, so the
    // orders must agree.
    engine::Toggle* toggles[] = {ui.toggleSpecials_Shop_Store, ui.toggleSeed_Shop_Store,
                                 ui.togglePet_Shop_Store, ui.toggleOther_Shop_Store};
    for (int i = 0; i < kTabs; ++i) {
        if (toggles[i] == nullptr) continue;
        toggles[i]->onValueChanged.AddListener([this, alive, i](bool on) {
            if (alive.expired()) return;
            // One tab on at a time, as a toggle group keeps them.
            if (on) {
                // The other toggles are switched off without notification. With it, each would run
                // its own listener with false in the middle of this one.
                engine::Toggle* all[] = {ui.toggleSpecials_Shop_Store, ui.toggleSeed_Shop_Store,
                                         ui.togglePet_Shop_Store, ui.toggleOther_Shop_Store};
                for (int j = 0; j < kTabs; ++j)
                    if (j != i && all[j] != nullptr) all[j]->SetIsOnWithoutNotify(false);
            }
            // Member function pointers in tab order, called with the new state. The off state is
            // passed on as well, and SetupToggleEvent ignores it.
            void (StoreShopSystem::*const events[kTabs])(bool) = {
                &StoreShopSystem::EventSpecials, &StoreShopSystem::EventSeed, &StoreShopSystem::EventPet,
                &StoreShopSystem::EventOther};
            (this->*events[i])(on);
        });
    }
}

void StoreShopSystem::InitializeButton() {
    std::weak_ptr<bool> alive = alive_;
    // Wraps a handler so that it runs only while the shop exists. The handlers capture this, so
    // they must go through the wrapper or make the same test themselves.
    auto guarded = [alive](auto f) {
        return [alive, f] {
            if (!alive.expired()) f();
        };
    };
    if (ui.btnBack_Shop_Store != nullptr)
        ui.btnBack_Shop_Store->onClick.AddListener(guarded([this] {
            if (uIEventManager != nullptr)
                uIEventManager->FadeInOut(ui.canvasGroupStoreShop, false, kFadeSeconds, engine::Ease::Linear);
        }));
    if (ui.btnBack_Trade_Shop_Store != nullptr)
        ui.btnBack_Trade_Shop_Store->onClick.AddListener(guarded([this] { EventBackTrade(); }));
    // The remaining buttons are registered through the event manager, so without one the result
    // and description pages get no back action.
    if (uIEventManager == nullptr) return;
    // Closing the receipt also closes the trade page beneath it, so the player lands on the offer
    // list. EventBackResult rebuilds that list, and EventBackTrade then resets the count for the
    // next offer.
    uIEventManager->BtnEventAddListener(ui.btnBack_Result_Shop_Store, guarded([this] {
                                            EventBackResult();
                                            EventBackTrade();
                                        }));
    uIEventManager->BtnEventAddListener(ui.btnBack_Description_Item_Shop_Store,
                                        guarded([this] { EventBackDescriptionItem(); }));
    uIEventManager->BtnEventAddListener(ui.btnBack_Description_Pet_Shop_Store,
                                        guarded([this] { EventBackDescriptionPet(); }));
}

// The record's Level decides which popup is used, while its text and the two button captions go
// into the content. With no popup builder the failure reaches the log only.
void StoreShopSystem::ShowFailure(const Message_JsonBundle& error) const {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("StoreShopSystem: no popup builder; the failure is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

// Starts a round: the counter and the failure flag are reset before the first request, because a
// reply may be handled before SendData returns.
void StoreShopSystem::InitializePurchaseListData() {
    if (httpConnection == nullptr) {
        engine::Log::Error("StoreShopSystem: no HTTP client; the shop is not fetched");
        return;
    }
    completeCount = 0;
    failed_ = false;
    std::weak_ptr<bool> alive = alive_;
    for (int tab = 0; tab < kTabs; ++tab) {
        httpConnection->SendData(
            httpConnection->Url_Server, httpConnection->GetAPI(APICode::StoreShop) + listPurchaseName[tab],
            HttpMethod::GET,
            [this, alive, tab](const std::string& body) {
                if (!alive.expired()) OnTabReply(tab, body);
            },
            [this, alive](const Message_JsonBundle& error) {
                if (!alive.expired()) OnTabFailure(error);
            },
            {{"Authorization", TCPconnection::Token}});
        // Catches a failure reported during the SendData call itself and leaves the remaining tabs
        // unrequested. A failure that comes later finds the loop already finished.
        if (failed_) break;
    }
}

// Leaves completeCount alone. In a round of four requests with one failure the count gets to 3 at
// most, so the panel does not open on a partial set of tabs.
void StoreShopSystem::OnTabFailure(const Message_JsonBundle& error) {
    ShowFailure(error);
    failed_ = true;
}

// Takes one tab's reply, in whatever order the replies arrive. A refused body changes neither the
// cached rows nor dataString, so what an earlier fetch stored for the tab stays in place.
void StoreShopSystem::OnTabReply(int tab, const std::string& body) {
    const std::string api = httpConnection != nullptr
                                ? httpConnection->GetAPI(APICode::StoreShop) + listPurchaseName[tab]
                                : listPurchaseName[tab];
    // Logs the reason and then takes the same path as a network failure, popup included. It
    // returns void, which lets the checks below write "return refuse(...)".
    auto refuse = [&](const std::string& why) {
        engine::Log::Error("StoreShopSystem: the reply of " + api + " " + why + "; the tab counts as failed");
        OnTabFailure(httpConnection != nullptr ? httpConnection->ConnectionErrorRecord(api, true)
                                               : Message_JsonBundle{});
    };
    // Tested first, so an oversized body is neither compared nor parsed.
    if (body.size() > kMaxReplyBytes) return refuse("is over the size limit");
    // A body identical to the last accepted one is not parsed again, but the tab still counts as
    // arrived below. The second condition forces parsing whenever the tab has no rows yet.
    if (body != dataString[tab] || !listTriplePurchaseDataGroup[tab]) {
        std::vector<PurchaseData_JsonBundle> offers;
        if (!engine::JsonReader::ReadArray(body, offers)) return refuse("is not a list of offers");
        if (offers.size() > kMaxOffers) {
            engine::Log::Error("StoreShopSystem: " + api + " has " + std::to_string(offers.size()) +
                               " offers; the first " + std::to_string(kMaxOffers) + " are kept");
            offers.resize(kMaxOffers);
        }
        // Rounds up to whole rows. Seven offers give (7 + 2) / 3 = 3 rows; offer 6 goes to row 2,
        // slot 0, and slots 1 and 2 of that row stay empty, which OfferAt reports as null. No
        // offers give no rows.
        std::vector<PurchaseDataGroup_JsonBundle> rows((offers.size() + 2) / 3);
        for (size_t i = 0; i < offers.size(); ++i) rows[i / 3].purchaseData_JsonBundles[i % 3] = offers[i];
        // Remembered only after the parse succeeded, together with the rows it produced. Storing
        // it earlier would make a repeated bad body look like one already handled.
        dataString[tab] = body;
        listTriplePurchaseDataGroup[tab] = std::move(rows);
    }
    UpdateShopDataComplete();
}

// Gives 0 for a tab index out of range and for a tab not fetched yet, so Rebuild shows an empty
// list in both cases.
int StoreShopSystem::RowCount(int tab) const {
    if (tab < 0 || tab >= kTabs || !listTriplePurchaseDataGroup[tab]) return 0;
    return static_cast<int>(listTriplePurchaseDataGroup[tab]->size());
}

void StoreShopSystem::Rebuild(int tab) {
    if (ui.scrollList_Shop_Store != nullptr) ui.scrollList_Shop_Store->InitData(RowCount(tab));
}

// Called once for each accepted tab; only the call that brings the count to kTabs goes on to show
// the panel.
void StoreShopSystem::UpdateShopDataComplete() {
    ++completeCount;
    if (completeCount < kTabs) return;
    // Brings up the specials tab in one of three ways. If its toggle is already on, switching it
    // on is no change to react to, so the list is rebuilt directly. If it is off, SetIsOn runs the
    // listener from InitializeToggle, which also clears the other tabs. Without a toggle the tab
    // is selected by hand.
    if (ui.toggleSpecials_Shop_Store != nullptr && ui.toggleSpecials_Shop_Store->isOn())
        Rebuild(0);
    else if (ui.toggleSpecials_Shop_Store != nullptr)
        ui.toggleSpecials_Shop_Store->SetIsOn(true);
    else
        SetupToggleEvent(true, 0);
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreShop, true, kFadeSeconds, engine::Ease::Linear);
}

// Only the tab being switched on acts; the event of a tab going off is dropped, as is an index out
// of range.
void StoreShopSystem::SetupToggleEvent(bool flag, int index) {
    if (!flag || index < 0 || index >= kTabs) return;
    // Set before Rebuild, because the OnFill listener reads it to choose the rows; the other way
    // round, rows of the previous tab could be drawn.
    nowToggleIndex = index;
    Rebuild(index);
}

// The single lookup from a tab, row and slot to an offer. It returns null for any index out of
// range, an unfetched tab or an empty slot in the last row. The pointer leads into the cache and
// lasts until that tab's rows are replaced, so delayed callbacks keep the three indices and look
// the offer up again.
const PurchaseData_JsonBundle* StoreShopSystem::OfferAt(int toggle, int group, int btn) const {
    if (toggle < 0 || toggle >= kTabs || btn < 0 || btn >= 3 || !listTriplePurchaseDataGroup[toggle])
        return nullptr;
    const auto& rows = *listTriplePurchaseDataGroup[toggle];
    if (group < 0 || group >= static_cast<int>(rows.size())) return nullptr;
    const auto& slot = rows[static_cast<size_t>(group)].purchaseData_JsonBundles[static_cast<size_t>(btn)];
    return slot ? &*slot : nullptr;
}

// A null result is already logged here, so callers just stop or leave the item's parts blank.
std::shared_ptr<Quorvale::IDataBase> StoreShopSystem::RecordOf(const PurchaseData_JsonBundle& offer) const {
    Quorvale::IDataBasePtr record =
        dataBaseManager != nullptr ? dataBaseManager->GetIDataBaseByIdAndType(offer.item_id, offer.item_type)
                                   : nullptr;
    if (record == nullptr)
        engine::Log::Error("StoreShopSystem: offer " + std::to_string(offer.id) + " sells " +
                           offer.item_type + " " + std::to_string(offer.item_id) + ", which the tables lack");
    return record;
}

// "coin" means the ordinary coins and every other currency name means GoldCoin; the trade page
// picks its coin sprite by the same test. Without a current player the balance is 0.
int32_t StoreShopSystem::BalanceFor(const std::string& currency) {
    auto player = Quorvale::Infoinspector::GetCurrentPlayer();
    if (!player) return 0;
    return currency == "coin" ? player->Coin : player->GoldCoin;
}

// Fills and opens the trade page for one offer. An empty slot or an item the tables lack ends the
// call before any widget is touched.
void StoreShopSystem::EventSetupTradePage(int toggle, int group, int btn) {
    const PurchaseData_JsonBundle* offer = OfferAt(toggle, group, btn);
    if (offer == nullptr) return;
    Quorvale::IDataBasePtr record = RecordOf(*offer);
    if (record == nullptr) return;  // refused: nothing to show or buy
    // The upper bound for the count is worked out once per opening, from the player's balance, the
    // discounted price and the offer's own limit. The listeners below keep this value, so a
    // balance that changes while the page is open does not move it.
    const int32_t affordable = StoreTradeMath::Affordable(BalanceFor(offer->currency), offer->off_coin);
    const int32_t maximum = StoreTradeMath::MaxBuy(offer->limit, affordable);
    if (ui.textItemName_Trade_Shop_Store != nullptr) ui.textItemName_Trade_Shop_Store->text = NameOf(*record);
    if (ui.imageItemIcon_Trade_Shop_Store != nullptr)
        ui.imageItemIcon_Trade_Shop_Store->sprite = record->icon;
    if (ui.imageCoin_Trade_Shop_Store != nullptr)
        ui.imageCoin_Trade_Shop_Store->sprite = offer->currency == "coin" ? spriteCoin : spriteCoinG;
    if (ui.textDescription_Trade_Shop_Store != nullptr)
        ui.textDescription_Trade_Shop_Store->text = StoreTradeMath::BuyDescription(
            {CanBuy, PC, Serving, TheProduct, BuyMax, Unlimited}, offer->count, maximum, offer->limit);
    const int32_t offCoin = offer->off_coin;
    std::weak_ptr<bool> alive = alive_;
    // Registered at each opening, since the maximum and the price belong to this offer. The buy
    // button keeps indices instead of the offer pointer, so EventTrade reads the offer as it
    // stands at the tap.
    if (uIEventManager != nullptr) {
        uIEventManager->InputFieldEndEditEventAddListener(
            ui.inputFieldCount_Trade_Shop_Store, [this, alive, maximum, offCoin](const std::string& text) {
                if (!alive.expired()) EventCustomize(maximum, offCoin, text);
            });
        uIEventManager->BtnEventAddListener(ui.btnReduce_Trade_Shop_Store, [this, alive, maximum, offCoin] {
            if (!alive.expired()) EventReduce(maximum, offCoin);
        });
        uIEventManager->BtnEventAddListener(ui.btnIncrease_Trade_Shop_Store, [this, alive, maximum, offCoin] {
            if (!alive.expired()) EventIncrease(maximum, offCoin);
        });
        uIEventManager->BtnEventAddListener(ui.btnShop_Trade_Shop_Store, [this, alive, toggle, group, btn] {
            if (!alive.expired()) EventTrade(toggle, group, btn);
        });
    }
    // Used here to fill the count and price fields. After ResetTrade the count is 1, so this asks
    // for 0 and leaves it to StoreTradeMath::Clamp to settle the starting count under this offer's
    // maximum.
    EventReduce(maximum, offCoin);
    // Needed because EventTrade switches the page's input off, and a successful purchase does not
    // switch it back on.
    TradePageInput(true);
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreShop_Trade, true, 0.f, engine::Ease::Linear);
}

// The count has to change before the price, which is computed from the new count; the text update
// comes last and shows both. EventIncrease and EventCustomize follow the same order.
void StoreShopSystem::EventReduce(int limit, int off_coin) {
    SetCount(int64_t{countTradePage} - 1, limit);
    priceTradePage = StoreTradeMath::Product(off_coin, countTradePage);
    SetupText_CountAndPrice();
}

void StoreShopSystem::EventIncrease(int limit, int off_coin) {
    SetCount(int64_t{countTradePage} + 1, limit);
    priceTradePage = StoreTradeMath::Product(off_coin, countTradePage);
    SetupText_CountAndPrice();
}

// Text that does not parse as a count leaves the current count in place. The field is rewritten
// either way, so the typed text gives way to the count actually in use.
void StoreShopSystem::EventCustomize(int limit, int off_coin, const std::string& text) {
    SetCount(StoreTradeMath::ParseCount(text).value_or(countTradePage), limit);
    priceTradePage = StoreTradeMath::Product(off_coin, countTradePage);
    SetupText_CountAndPrice();
}

// The trade page's count changes pass through this clamp. The 64-bit parameter lets callers add or
// subtract 1 from a 32-bit count without overflow before the limit is applied.
void StoreShopSystem::SetCount(int64_t v, int limit) { countTradePage = StoreTradeMath::Clamp(v, limit); }

void StoreShopSystem::SetCountForBtn(int v, int limit) {
    SetCount(static_cast<int64_t>(countTradePage) + v, limit);
}

void StoreShopSystem::SetPrice(int off_coin) {
    priceTradePage = StoreTradeMath::Product(off_coin, countTradePage);
}

// Lets go of the pointers without deleting what they point to. Listeners stay registered; those
// that check a service for null then skip the work that needs it.
void StoreShopSystem::Uninstall() {
    httpConnection = nullptr;
    dataBaseManager = nullptr;
    watchUIManager = nullptr;
    uIEventManager = nullptr;
}

void StoreShopSystem::SetupText_CountAndPrice() {
    // Written without notification, so that showing the count is not taken for an edit by the
    // player.
    if (ui.inputFieldCount_Trade_Shop_Store != nullptr)
        ui.inputFieldCount_Trade_Shop_Store->SetTextWithoutNotify(std::to_string(countTradePage));
    if (ui.textPrice_Trade_Shop_Store != nullptr)
        ui.textPrice_Trade_Shop_Store->text = std::to_string(priceTradePage);
}

void StoreShopSystem::TradePageInput(bool on) {
    if (ui.canvasGroupStoreShop_Trade != nullptr) ui.canvasGroupStoreShop_Trade->blocksRaycasts = on;
}

// Sends the purchase of the current count. The request names only the offer id and the count, not
// the price shown on the page.
void StoreShopSystem::EventTrade(int toggle, int group, int btn) {
    const PurchaseData_JsonBundle* offer = OfferAt(toggle, group, btn);
    if (offer == nullptr || httpConnection == nullptr) return;
    // Switched off before sending, so a second tap cannot place another order while the answer is
    // pending. The failure paths switch it on again.
    TradePageInput(false);
    // Both values are integers, so the JSON can be joined without escaping. Offer 12 with a count
    // of 3 gives {"id":12,"count":3}.
    const std::string body =
        "{\"id\":" + std::to_string(offer->id) + ",\"count\":" + std::to_string(countTradePage) + "}";
    std::weak_ptr<bool> alive = alive_;
    httpConnection->SendData(
        httpConnection->Url_Server, httpConnection->GetAPI(APICode::StoreShop) + listPurchaseName[toggle],
        HttpMethod::POST,
        [this, alive, toggle, group, btn](const std::string& reply) {
            if (!alive.expired()) OnReceipt(toggle, group, btn, reply);
        },
        [this, alive](const Message_JsonBundle& error) {
            // After a failure the trade page stays open with its count unchanged, and input comes
            // back so the player can try again or leave.
            if (alive.expired()) return;
            ShowFailure(error);
            TradePageInput(true);
        },
        Quorvale::HttpConnection::HttpConnection::Body(body.begin(), body.end()),
        {{"Authorization", TCPconnection::Token}});
}

// Handles the answer to a purchase. The size is checked before parsing, as with the tab replies,
// and an unreadable receipt ends in the failure popup with the trade page usable again.
void StoreShopSystem::OnReceipt(int toggle, int group, int btn, const std::string& body) {
    ReceiptBundle_Shop_Store receipt;
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, receipt)) {
        // The server's answer cannot be told, so the purchase counts as failed.
        const std::string api = httpConnection->GetAPI(APICode::StoreShop) + listPurchaseName[toggle];
        engine::Log::Error("StoreShopSystem: the receipt of " + api +
                           " does not parse; the purchase counts as failed");
        ShowFailure(httpConnection->ConnectionErrorRecord(api, true));
        TradePageInput(true);
        return;
    }
    // Looked up again because the tab may have been fetched anew while the request was under way.
    // The cast lets the limit be written; the offer lives in this object's own rows, which are not
    // const.
    PurchaseData_JsonBundle* offer = const_cast<PurchaseData_JsonBundle*>(OfferAt(toggle, group, btn));
    if (offer != nullptr) {
        Quorvale::IDataBasePtr record = RecordOf(*offer);
        if (ui.imageItemIcon_Result_Shop_Store != nullptr)
            ui.imageItemIcon_Result_Shop_Store->sprite = record != nullptr ? record->icon : std::string();
        // Three lines: the reward caption, the item's name and the received number. A receipt
        // count of 5 ends the text with "X5". The number comes from the server's receipt, not from
        // the trade page.
        if (ui.textDescription_Result_Shop_Store != nullptr)
            ui.textDescription_Result_Shop_Store->text =
                Reward_Get + "\n" + (record != nullptr ? NameOf(*record) : std::string()) + "\nX" +
                std::to_string(receipt.count);
        // Keeps the cached offer in step with the server without fetching the tab again.
        // ResetResult redraws the list from it, and the next opening of the trade page computes
        // its maximum from it.
        offer->limit = receipt.limit;
    }
    // Runs even if the offer is no longer in the cache, since the purchase went through
    // regardless. The second call passes the kind named in the receipt, so the holdings of that
    // kind are fetched again.
    if (UpdatePlayerData) UpdatePlayerData();
    if (UpdateDataByType) UpdateDataByType(receipt.item_type);
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreShop_Result, true, 0.f, engine::Ease::Linear);
}

void StoreShopSystem::EventBackTrade() {
    ResetTrade();
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreShop_Trade, false, 0.f, engine::Ease::Linear);
}

// Returns the page to its blank state. The coin picture is left as it is, because
// EventSetupTradePage sets it at every opening.
void StoreShopSystem::ResetTrade() {
    if (ui.textItemName_Trade_Shop_Store != nullptr) ui.textItemName_Trade_Shop_Store->text.clear();
    if (ui.textDescription_Trade_Shop_Store != nullptr) ui.textDescription_Trade_Shop_Store->text.clear();
    if (ui.inputFieldCount_Trade_Shop_Store != nullptr)
        ui.inputFieldCount_Trade_Shop_Store->SetTextWithoutNotify("");
    if (ui.textPrice_Trade_Shop_Store != nullptr) ui.textPrice_Trade_Shop_Store->text.clear();
    if (ui.imageItemIcon_Trade_Shop_Store != nullptr) ui.imageItemIcon_Trade_Shop_Store->sprite.clear();
    // The next opening starts from this count; without the reset it would begin with the number
    // chosen for the previous offer.
    countTradePage = 1;
    priceTradePage = 0;
}

void StoreShopSystem::EventBackResult() { ResetResult(); }

void StoreShopSystem::ResetResult() {
    // Redraws the current tab while the result page is still up, so the limit that OnReceipt
    // stored is in the row when the player returns to the list.
    Rebuild(nowToggleIndex);
    if (ui.imageItemIcon_Result_Shop_Store != nullptr) ui.imageItemIcon_Result_Shop_Store->sprite.clear();
    if (ui.textDescription_Result_Shop_Store != nullptr) ui.textDescription_Result_Shop_Store->text.clear();
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroupStoreShop_Result, false, 0.f, engine::Ease::Linear);
}

// The offer's item_type chooses between two separate pages, one for items and one for pets. Any
// other type is logged and opens nothing.
void StoreShopSystem::EventSetupDescriptionPage(int toggle, int group, int btn) {
    const PurchaseData_JsonBundle* offer = OfferAt(toggle, group, btn);
    if (offer == nullptr) return;
    if (offer->item_type == "item") {
        Quorvale::IDataBasePtr record = RecordOf(*offer);
        if (record == nullptr) return;
        if (ui.textItemName_Description_Item_Shop_Store != nullptr)
            ui.textItemName_Description_Item_Shop_Store->text = NameOf(*record);
        if (ui.imageItemIcon_Description_Item_Shop_Store != nullptr)
            ui.imageItemIcon_Description_Item_Shop_Store->sprite = record->icon;
        if (ui.textDescription_Description_Item_Shop_Store != nullptr) {
            // The translated description wins; the record's own text is used when LanguageText
            // returns empty. The pet's skill name and skill text below follow the same rule.
            std::string text = LanguageText(record->Description_0);
            ui.textDescription_Description_Item_Shop_Store->text = text.empty() ? record->Description : text;
        }
        if (uIEventManager != nullptr)
            uIEventManager->FadeInOut(ui.canvasGroup_Description_Item_Shop_Store, true, kFadeSeconds,
                                      engine::Ease::Linear);
    } else if (offer->item_type == "pet") {
        // Looked up as a pet template and not through RecordOf, because the page needs pet-only
        // fields such as the full sprite, the stats and the skill.
        auto pet =
            dataBaseManager != nullptr ? dataBaseManager->GetPetsDataBaseByID(offer->item_id) : nullptr;
        if (pet == nullptr) {
            engine::Log::Error("StoreShopSystem: no pet template " + std::to_string(offer->item_id));
            return;
        }
        // Keeps the rarity within the five entries of kRareTriggers: a value of 7 becomes 4 and
        // selects "Rare_Rainbow", a negative one becomes 0. The sprite list comes in with ui and
        // may be shorter, so its size is checked separately below.
        const int rare = std::clamp(static_cast<int>(pet->_rareType), 0, 4);
        if (ui.textName_Description_Pet_Shop_Store != nullptr)
            ui.textName_Description_Pet_Shop_Store->text = NameOf(*pet);
        if (ui.imageIcon_Description_Pet_Shop_Store != nullptr)
            ui.imageIcon_Description_Pet_Shop_Store->sprite = pet->FullSprite;
        // The icon gets a plain "Play", while the pedestal's trigger depends on the rarity.
        if (ui.animatorIcon_Description_Pet_Shop_Store != nullptr)
            ui.animatorIcon_Description_Pet_Shop_Store->SetTrigger("Play");
        if (ui.animatorPedestal_Description_Pet_Shop_Store != nullptr)
            ui.animatorPedestal_Description_Pet_Shop_Store->SetTrigger(kRareTriggers[rare]);
        const auto& sprites = ui.spritesPetRareRank_Description_Pet_Shop_Store;
        if (ui.imageRare_Description_Pet_Shop_Store != nullptr && static_cast<size_t>(rare) < sprites.size())
            ui.imageRare_Description_Pet_Shop_Store->sprite = sprites[static_cast<size_t>(rare)];
        if (ui.textLevel_Description_Pet_Shop_Store != nullptr)
            ui.textLevel_Description_Pet_Shop_Store->text = std::to_string(pet->Level);
        if (ui.textHP_Description_Pet_Shop_Store != nullptr)
            ui.textHP_Description_Pet_Shop_Store->text = Number(pet->Max_HP);
        if (ui.textATK_Description_Pet_Shop_Store != nullptr)
            ui.textATK_Description_Pet_Shop_Store->text = Number(pet->ATK);
        if (ui.textSPD_Description_Pet_Shop_Store != nullptr)
            ui.textSPD_Description_Pet_Shop_Store->text = Number(pet->SPD);
        if (ui.textSkillName_Description_Pet_Shop_Store != nullptr) {
            std::string text = LanguageText(pet->Skill_Name_0);
            ui.textSkillName_Description_Pet_Shop_Store->text = text.empty() ? pet->Skill_Name : text;
        }
        if (ui.textSkillDescription_Description_Pet_Shop_Store != nullptr) {
            std::string text = LanguageText(pet->Skill_Instruction_0);
            ui.textSkillDescription_Description_Pet_Shop_Store->text =
                text.empty() ? pet->Skill_Instruction : text;
        }
        if (uIEventManager != nullptr)
            uIEventManager->FadeInOut(ui.canvasGroup_Description_Pet_Shop_Store, true, kFadeSeconds,
                                      engine::Ease::Linear);
    } else {
        engine::Log::Error(
            "StoreShopSystem.EventSetupDescriptionPage() 異常\n找不到對應的資料類型，Item_type : " +
            offer->item_type);
    }
}

// Empties the page and hides it with a fade time of 0, unlike the opening, which takes
// kFadeSeconds. A longer fade here would show the page with its texts already gone.
void StoreShopSystem::EventBackDescriptionItem() {
    if (ui.textItemName_Description_Item_Shop_Store != nullptr)
        ui.textItemName_Description_Item_Shop_Store->text.clear();
    if (ui.textDescription_Description_Item_Shop_Store != nullptr)
        ui.textDescription_Description_Item_Shop_Store->text.clear();
    if (ui.imageItemIcon_Description_Item_Shop_Store != nullptr)
        ui.imageItemIcon_Description_Item_Shop_Store->sprite.clear();
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroup_Description_Item_Shop_Store, false, 0.f,
                                  engine::Ease::Linear);
}

// Clears the texts and pictures in loops that skip missing parts, then hides the page at once, as
// for items.
void StoreShopSystem::EventBackDescriptionPet() {
    for (engine::Label* label :
         {ui.textName_Description_Pet_Shop_Store, ui.textLevel_Description_Pet_Shop_Store,
          ui.textHP_Description_Pet_Shop_Store, ui.textATK_Description_Pet_Shop_Store,
          ui.textSPD_Description_Pet_Shop_Store, ui.textSkillName_Description_Pet_Shop_Store,
          ui.textSkillDescription_Description_Pet_Shop_Store})
        if (label != nullptr) label->text.clear();
    for (engine::Image* image :
         {ui.imageIcon_Description_Pet_Shop_Store, ui.imageRare_Description_Pet_Shop_Store})
        if (image != nullptr) image->sprite.clear();
    // Takes both animators out of the states that opening the page triggered, so the next pet does
    // not start from the previous pet's rarity animation.
    for (engine::Animator* animator :
         {ui.animatorIcon_Description_Pet_Shop_Store, ui.animatorPedestal_Description_Pet_Shop_Store})
        if (animator != nullptr) animator->SetTrigger("Idle");
    if (uIEventManager != nullptr)
        uIEventManager->FadeInOut(ui.canvasGroup_Description_Pet_Shop_Store, false, 0.f,
                                  engine::Ease::Linear);
}
