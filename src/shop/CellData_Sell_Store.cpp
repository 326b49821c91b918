/*
 * Shows one offer of the sell shop and turns presses on its button into calls to the shop.
 * OnCreate finds the parts and hooks a ButtonOrder relay on the button to this cell. Initialize
 * then clears the cell, takes the bundle, fills the parts and builds the click actions, in that
 * order, because each step uses what the one before it set. The pointer handlers pass presses on
 * to ButtonOrderSystem.
 */
#include "shop/CellData_Sell_Store.h"

#include <optional>

#include "data/lang/UserLangTexts.h"
#include "data/tables/IDataBase.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/widgets/ButtonOrder.h"
#include "shop/StoreSellSystem.h"
#include "shop/StoreTradeMath.h"

namespace {

template <class T>
T* Part(engine::Object* parent, const char* name) {
    // A missing parent, child or component gives null, so users of these parts test them first.
    engine::Object* o = parent != nullptr ? parent->Find(name) : nullptr;
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void CellData_Sell_Store::OnCreate() {
    objBtn = object()->Find("Btn");
    if (objBtn != nullptr) {
        canvasGroup_Pressed = objBtn->Find("Pressed");
        canvasGroup_SoldOut = objBtn->Find("SoldOut");
        imageItemIcon = Part<engine::Image>(objBtn, "Icon");
        textItemName = Part<engine::Label>(objBtn, "Name");
        textQuotation = Part<engine::Label>(objBtn, "Quotation");
    }
    InitializeBtnOder();
}

void CellData_Sell_Store::InitializeBtnOder() {
    if (objBtn == nullptr) return;
    // Each call adds another relay, so this belongs to creation and not to each fill. The
    // callbacks hold a plain pointer to this cell, which must live as long as they can fire.
    auto* relay = objBtn->AddComponent<ButtonOrder>();
    relay->AcPointClick = [this] { EventClick(); };
    relay->AcPointDown = [this] { EventPointerDown(); };
    relay->AcPointUp = [this] { EventPointerUp(); };
}

void CellData_Sell_Store::Initialize(const CellBundle_Sell_Store& bundle) {
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> file;
    UserLangTexts::Load(file, "Scripts/00.Core/JsonData");
    // Must come before the bundle is taken, as it also clears the shop, offer and indexes.
    ResetCellData();
    shop_ = bundle.storeSellSystem;
    saleData_JsonBundle = bundle.saleData_JsonBundle;
    nowToggleIndex = bundle.nowToggleIndex;
    nowBtnIndex = bundle.nowBtnIndex;
    if (shop_ != nullptr) {
        // A sprite the cell already has wins over the shop's, and ResetCellData leaves both alone.
        if (spriteCoin.empty()) spriteCoin = shop_->spriteCoin;
        if (spriteCoinG.empty()) spriteCoinG = shop_->spriteCoinG;
    }
    UpdateCellData();
    InitializeBtnEvent();
}

void CellData_Sell_Store::ResetCellData() {
    // UpdateCellData only ever switches a cell to sold out, so a refilled cell has to be switched
    // back here.
    isInteractable = true;
    if (canvasGroup_SoldOut != nullptr) canvasGroup_SoldOut->SetActive(false);
    if (imageItemIcon != nullptr) imageItemIcon->sprite.clear();
    if (textItemName != nullptr) textItemName->text.clear();
    if (textQuotation != nullptr) textQuotation->text.clear();
    shop_ = nullptr;
    saleData_JsonBundle = nullptr;
    nowToggleIndex = nowBtnIndex = -1;
    unknown_ = false;
}

void CellData_Sell_Store::UpdateCellData() {
    if (saleData_JsonBundle == nullptr || shop_ == nullptr) return;
    const SaleData_JsonBundle& offer = *saleData_JsonBundle;
    Quorvale::IDataBasePtr record = shop_->RecordOf(offer);
    // Unknown to the tables: no picture, no name, and neither taps nor holds do anything.
    unknown_ = record == nullptr;
    const std::optional<int32_t> owned = StoreSellSystem::Owned(offer);
    // No owned count, or too few for one batch, marks the offer sold out. That blocks taps only:
    // EventLoneClick does not test isInteractable, so the description can still open.
    if (!owned || StoreTradeMath::SellBatches(*owned, offer.count) == 0) {
        isInteractable = false;
        if (canvasGroup_SoldOut != nullptr) canvasGroup_SoldOut->SetActive(true);
    }
    if (imageItemIcon != nullptr) imageItemIcon->sprite = record != nullptr ? record->icon : std::string();
    if (textItemName != nullptr)
        textItemName->text = record != nullptr ? shop_->NameOf(*record) : std::string();
    // Joins count and coin with a colon, so 10 and 250 show as "10:250", also for an offer without
    // a record.
    if (textQuotation != nullptr)
        textQuotation->text = std::to_string(offer.count) + ":" + std::to_string(offer.coin);
}

void CellData_Sell_Store::InitializeBtnEvent() {
    StoreSellSystem* shop = shop_;
    const int tab = nowToggleIndex, row = nowBtnIndex;
    // The actions copy the shop and indexes, so they keep the values of this fill until the next
    // one replaces them. The shop is a plain pointer and must outlive them.
    ClickEvent = [shop, tab, row] {
        if (shop != nullptr) shop->EventSetupTradePage(tab, row);
    };
    LoneClickEvent = [shop, tab, row] {
        if (shop != nullptr) shop->EventSetupDescriptionPage(tab, row);
    };
}

void CellData_Sell_Store::EventClick() {
    if (unknown_) {
        engine::Log::Warning("CellData_Sell_Store: a tap on an offer the tables lack is refused");
        return;
    }
    // A press counted past pressTimeLimit is no longer a tap and does not open the trade page.
    if (isInteractable && _pressTimeCount <= pressTimeLimit && ClickEvent) ClickEvent();
}

void CellData_Sell_Store::EventLoneClick() {
    if (!unknown_ && LoneClickEvent) LoneClickEvent();
}

void CellData_Sell_Store::EventPointerDown() {
    if (canvasGroup_Pressed != nullptr) canvasGroup_Pressed->SetActive(true);
    // The qualified name reaches the base handler; a bare call would come back to this method.
    ButtonOrderSystem::EventPointerDown();
}

void CellData_Sell_Store::EventPointerUp() {
    if (canvasGroup_Pressed != nullptr) canvasGroup_Pressed->SetActive(false);
    ButtonOrderSystem::EventPointerUp();
}

// Passes the caller's indexes straight on, without the unknown_ and isInteractable tests that
// EventClick makes.
void CellData_Sell_Store::EventSetupTradePage(int toggle, int btn) {
    if (shop_ != nullptr) shop_->EventSetupTradePage(toggle, btn);
}

void CellData_Sell_Store::EventSetupDescriptionPage(int toggle, int btn) {
    if (shop_ != nullptr) shop_->EventSetupDescriptionPage(toggle, btn);
}
