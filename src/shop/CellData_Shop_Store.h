#pragma once
#include <array>
#include <string>

#include "shell/widgets/ButtonOrderSystem.h"
#include "shop/BtnDataGroup_Cell_Shop_Store.h"
#include "shop/CellBundle_Shop_Store.h"

class StoreShopSystem;

// A row view of the buy shop: three offer slots, each a tap that opens the trade page and a hold
// (past pressTimeLimit) that opens the description page. A slot that cannot be bought shows why
// under its sold-out cover and refuses taps; a hold still describes it.
class CellData_Shop_Store : public ButtonOrderSystem {
public:
    static constexpr int kSlots = 3;

    void Initialize(const CellBundle_Shop_Store& bundle);
    void UpdateCellData();
    void ResetCellData();
    void SetupSoldOutGroup(int slot, const std::string& text, bool interactable, bool soldOut);
    // Forwarders to the shop that nothing calls.
    void EventSetupTradePage(int toggle, int group, int btn);
    void EventSetupDescriptionPage(int toggle, int group, int btn);

    std::array<BtnDataGroup_Cell_Shop_Store, kSlots> btnDataGroup;
    int nowToggleIndex = -1;
    int nowGroupIndex = -1;
    int nowBtnIndex = -1;
    const PurchaseDataGroup_JsonBundle* purchaseDataGroup_JsonBundle = nullptr;
    std::string spriteCoin, spriteCoinG;
    std::string Outofstock = "Out of stock";
    std::string Notenough = "Not enough";
    std::string Buyonly = "Buy only";

    // Slots the tables know nothing of: their taps and holds do nothing.
    bool unknownSlot(int slot) const { return slot >= 0 && slot < kSlots && unknown_[slot]; }

protected:
    void OnCreate() override;
    void InitializeBtnEvent() override;
    void InitializeBtnOder() override;
    void EventClick(int slot) override;
    void EventLoneClick() override;
    void EventPointerDown(int slot) override;
    void EventPointerUp(int slot);
    using ButtonOrderSystem::EventClick;
    using ButtonOrderSystem::EventPointerDown;
    using ButtonOrderSystem::EventPointerUp;

private:
    void FindParts();
    StoreShopSystem* shop_ = nullptr;
    std::array<bool, kSlots> unknown_{};
};
