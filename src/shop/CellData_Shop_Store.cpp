#include "shop/CellData_Shop_Store.h"

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/tables/IDataBase.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/widgets/ButtonOrder.h"
#include "shop/StoreShopSystem.h"
#include "shop/StoreTradeMath.h"

namespace {

template <class T>
T* Part(engine::Object* parent, const char* name) {
    engine::Object* o = parent != nullptr ? parent->Find(name) : nullptr;
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void CellData_Shop_Store::OnCreate() {
    FindParts();
    InitializeBtnOder();
}

void CellData_Shop_Store::FindParts() {
    for (int i = 0; i < kSlots; ++i) {
        BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(i)];
        g.objBtn = object()->Find("Slot" + std::to_string(i));
        if (g.objBtn == nullptr) continue;
        g.pressed = g.objBtn->Find("Pressed");
        g.soldOut = g.objBtn->Find("SoldOut");
        g.discount = g.objBtn->Find("Discount");
        g.imageItemIcon = Part<engine::Image>(g.objBtn, "Icon");
        g.imageCostType = Part<engine::Image>(g.objBtn, "CostType");
        g.textItemName = Part<engine::Label>(g.objBtn, "Name");
        g.tmpSellingPrice = Part<engine::Label>(g.objBtn, "SellingPrice");
        g.textDiscountPrice = Part<engine::Label>(g.objBtn, "DiscountPrice");
        g.textDiscount = Part<engine::Label>(g.discount, "TextDiscount");
        g.textSoldOut = Part<engine::Label>(g.soldOut, "TextSoldOut");
    }
}

void CellData_Shop_Store::InitializeBtnOder() {
    for (int i = 0; i < kSlots; ++i) {
        engine::Object* button = btnDataGroup[static_cast<size_t>(i)].objBtn;
        if (button == nullptr) continue;
        auto* relay = button->AddComponent<ButtonOrder>();
        relay->AcPointClick = [this, i] { EventClick(i); };
        relay->AcPointDown = [this, i] { EventPointerDown(i); };
        relay->AcPointUp = [this, i] { EventPointerUp(i); };
    }
}

void CellData_Shop_Store::Initialize(const CellBundle_Shop_Store& bundle) {
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> file;
    std::optional<UserLangData> data;
    std::string lang;
    UserLangTexts::Localize({file, data, lang}, "Scripts/00.Core/JsonData",
                            {{Outofstock, "Outofstock"}, {Notenough, "Notenough"}, {Buyonly, "Buyonly"}});
    ResetCellData();
    shop_ = bundle.storeShopSystem;
    nowToggleIndex = bundle.nowToggleIndex;
    nowGroupIndex = bundle.nowGroupIndex;
    purchaseDataGroup_JsonBundle = bundle.purchaseDataGroup_JsonBundle;
    if (shop_ != nullptr) {
        if (spriteCoin.empty()) spriteCoin = shop_->spriteCoin;
        if (spriteCoinG.empty()) spriteCoinG = shop_->spriteCoinG;
    }
    UpdateCellData();
    InitializeBtnEvent();
}

void CellData_Shop_Store::ResetCellData() {
    for (int i = 0; i < kSlots; ++i) {
        SetupSoldOutGroup(i, "", true, false);
        BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(i)];
        if (g.imageItemIcon != nullptr) g.imageItemIcon->sprite.clear();
        if (g.objBtn != nullptr) g.objBtn->SetActive(true);
        if (g.discount != nullptr) g.discount->SetActive(false);
        for (engine::Label* label : {g.textItemName, g.textDiscount, g.tmpSellingPrice, g.textDiscountPrice})
            if (label != nullptr) label->text.clear();
        if (g.textDiscountPrice != nullptr) g.textDiscountPrice->object()->SetActive(false);
        unknown_[static_cast<size_t>(i)] = false;
    }
    shop_ = nullptr;
    purchaseDataGroup_JsonBundle = nullptr;
    nowToggleIndex = nowGroupIndex = nowBtnIndex = -1;
}

void CellData_Shop_Store::SetupSoldOutGroup(int slot, const std::string& text, bool interactable,
                                            bool soldOut) {
    if (slot < 0 || slot >= kSlots) return;
    BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(slot)];
    if (g.textSoldOut != nullptr) g.textSoldOut->text = text;
    g.isInteractable = interactable;
    if (g.soldOut != nullptr) g.soldOut->SetActive(soldOut);
}

void CellData_Shop_Store::UpdateCellData() {
    if (purchaseDataGroup_JsonBundle == nullptr || shop_ == nullptr) return;
    for (int i = 0; i < kSlots; ++i) {
        BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(i)];
        const auto& slot = purchaseDataGroup_JsonBundle->purchaseData_JsonBundles[static_cast<size_t>(i)];
        if (!slot) {
            if (g.objBtn != nullptr) g.objBtn->SetActive(false);
            continue;
        }
        const PurchaseData_JsonBundle& offer = *slot;
        const int32_t affordable =
            StoreTradeMath::Affordable(StoreShopSystem::BalanceFor(offer.currency), offer.off_coin);
        if (auto why = StoreTradeMath::SoldOutText(offer.limit, affordable, Outofstock, Notenough))
            SetupSoldOutGroup(i, *why, false, true);
        Quorvale::IDataBasePtr record = shop_->RecordOf(offer);
        // Unknown to the tables: no picture, no name, and neither taps nor holds do anything.
        unknown_[static_cast<size_t>(i)] = record == nullptr;
        if (g.imageItemIcon != nullptr)
            g.imageItemIcon->sprite = record != nullptr ? record->icon : std::string();
        if (g.imageCostType != nullptr)
            g.imageCostType->sprite = offer.currency == "coin" ? spriteCoin : spriteCoinG;
        const std::string name = record != nullptr ? shop_->NameOf(*record) : std::string();
        const std::string pieces = name + "X" + std::to_string(offer.count);
        if (g.textItemName != nullptr && record != nullptr)
            g.textItemName->text =
                offer.limit == -1 ? pieces : "(<color=#FF0000>" + Buyonly + "</color>)" + pieces;
        if (g.tmpSellingPrice != nullptr) g.tmpSellingPrice->text = std::to_string(offer.coin);
        if (offer.off != 1.f) {
            if (g.discount != nullptr) g.discount->SetActive(true);
            if (g.textDiscount != nullptr) g.textDiscount->text = StoreTradeMath::DiscountText(offer.off);
            if (g.textDiscountPrice != nullptr) {
                g.textDiscountPrice->text = std::to_string(offer.off_coin);
                g.textDiscountPrice->object()->SetActive(true);
            }
        }
    }
}

void CellData_Shop_Store::InitializeBtnEvent() {
    for (int i = 0; i < kSlots; ++i) {
        BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(i)];
        StoreShopSystem* shop = shop_;
        const int tab = nowToggleIndex, row = nowGroupIndex;
        g.ClickEvent = [shop, tab, row, i] {
            if (shop != nullptr) shop->EventSetupTradePage(tab, row, i);
        };
        g.LoneClickEvent = [shop, tab, row, i] {
            if (shop != nullptr) shop->EventSetupDescriptionPage(tab, row, i);
        };
    }
}

void CellData_Shop_Store::EventClick(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(slot)];
    if (unknown_[static_cast<size_t>(slot)]) {
        engine::Log::Warning("CellData_Shop_Store: a tap on an offer the tables lack is refused");
        return;
    }
    if (g.isInteractable && _pressTimeCount <= pressTimeLimit && g.ClickEvent) g.ClickEvent();
}

void CellData_Shop_Store::EventLoneClick() {
    if (btnIndex < 0 || btnIndex >= kSlots || unknown_[static_cast<size_t>(btnIndex)]) return;
    BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(btnIndex)];
    if (g.LoneClickEvent) g.LoneClickEvent();
}

void CellData_Shop_Store::EventPointerDown(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(slot)];
    if (g.pressed != nullptr) g.pressed->SetActive(true);
    ButtonOrderSystem::EventPointerDown(slot);
}

void CellData_Shop_Store::EventPointerUp(int slot) {
    if (slot >= 0 && slot < kSlots) {
        BtnDataGroup_Cell_Shop_Store& g = btnDataGroup[static_cast<size_t>(slot)];
        if (g.pressed != nullptr) g.pressed->SetActive(false);
    }
    ButtonOrderSystem::EventPointerUp();
}

void CellData_Shop_Store::EventSetupTradePage(int toggle, int group, int btn) {
    if (shop_ != nullptr) shop_->EventSetupTradePage(toggle, group, btn);
}

void CellData_Shop_Store::EventSetupDescriptionPage(int toggle, int group, int btn) {
    if (shop_ != nullptr) shop_->EventSetupDescriptionPage(toggle, group, btn);
}
