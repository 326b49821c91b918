#pragma once
#include <functional>
#include <string>

#include "shell/widgets/ButtonOrderSystem.h"
#include "shop/CellBundle_Sell_Store.h"

namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine
class StoreSellSystem;

// A row view of the sell shop: one offer, a tap that opens the trade page and a hold (past
// pressTimeLimit) that opens the description page. An offer of which the player holds less than a
// batch shows the sold-out cover and refuses taps; a hold still describes it.
class CellData_Sell_Store : public ButtonOrderSystem {
public:
    void Initialize(const CellBundle_Sell_Store& bundle);
    void UpdateCellData();
    void ResetCellData();
    // Forwarders to the shop that nothing calls.
    void EventSetupTradePage(int toggle, int btn);
    void EventSetupDescriptionPage(int toggle, int btn);

    engine::Object* objBtn = nullptr;
    engine::Object* canvasGroup_Pressed = nullptr;
    engine::Object* canvasGroup_SoldOut = nullptr;
    engine::Image* imageItemIcon = nullptr;
    engine::Label* textItemName = nullptr;
    engine::Label* textQuotation = nullptr;
    bool isInteractable = true;
    std::function<void()> ClickEvent;
    std::function<void()> LoneClickEvent;
    int nowToggleIndex = -1;
    int nowBtnIndex = -1;
    const SaleData_JsonBundle* saleData_JsonBundle = nullptr;
    std::string spriteCoin, spriteCoinG;

    // An offer the tables know nothing of: its taps and holds do nothing.
    bool unknown() const { return unknown_; }

protected:
    void OnCreate() override;
    void InitializeBtnEvent() override;
    void InitializeBtnOder() override;
    void EventClick() override;
    void EventLoneClick() override;
    void EventPointerDown() override;
    void EventPointerUp() override;
    using ButtonOrderSystem::EventClick;
    using ButtonOrderSystem::EventPointerDown;

private:
    StoreSellSystem* shop_ = nullptr;
    bool unknown_ = false;
};
