/*
 * Keeps the park's gold and silver amounts as plain integers and mirrors them into two labels.
 * Initialize first resets the panel and then loads the amounts from the current role; later
 * changes come through ConsumeBalance, which redraws, or UpdateBalanceData, which does not.
 * Widgets are borrowed pointers, and apart from Inspection, which reports a null one, the methods
 * skip those that are missing.
 */
#include "park/EntertainmentBalanceSystem.h"

#include <string>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

void EntertainmentBalanceSystem::Initialize() {
    // This order matters: resetting the widgets clears the labels that InitializeBalance then
    // fills.
    InitializeUIComponent();
    InitializeBalance();
}

void EntertainmentBalanceSystem::InitializeUIComponent() {
    if (canvasGroupEntertainmentBalance != nullptr) {
        // Starts invisible and lets clicks through to what lies behind; Inspection checks for
        // exactly this state.
        canvasGroupEntertainmentBalance->setAlpha(0.f);
        canvasGroupEntertainmentBalance->interactable = true;
        canvasGroupEntertainmentBalance->blocksRaycasts = false;
    }
    if (textCoinAu_Balance != nullptr) textCoinAu_Balance->text.clear();
    if (textCoinAg_Balance != nullptr) textCoinAg_Balance->text.clear();
}

void EntertainmentBalanceSystem::InitializeBalance() {
    auto player = Quorvale::Infoinspector::GetCurrentPlayer();
    // Without a role the amounts stay as they are, 0 on a new object, and are still drawn.
    if (player == nullptr) {
        engine::Log::Error("EntertainmentBalanceSystem.InitializeBalance: no current role; balances 0");
    } else {
        CoinAu = player->GoldCoin;
        CoinAg = player->Coin;
    }
    UpdateBalance();
}

void EntertainmentBalanceSystem::UpdateBalance() {
    if (textCoinAu_Balance != nullptr) textCoinAu_Balance->text = std::to_string(CoinAu);
    if (textCoinAg_Balance != nullptr) textCoinAg_Balance->text = std::to_string(CoinAg);
}

// Changes the numbers only; the labels show the old amounts until UpdateBalance runs.
void EntertainmentBalanceSystem::UpdateBalanceData(int coinAu, int coinAg) {
    CoinAu = coinAu;
    CoinAg = coinAg;
}

// The result may go below zero: 20 silver less a cost of 50 leaves and shows -30.
void EntertainmentBalanceSystem::ConsumeBalance(int cost, Quorvale::BalanceType type) {
    switch (type) {
        case Quorvale::BalanceType::CoinAu:
            CoinAu -= cost;
            break;
        case Quorvale::BalanceType::CoinAg:
            CoinAg -= cost;
            break;
        // Reached by a number cast to the enum that matches neither currency; nothing is charged
        // or redrawn.
        default:
            engine::Log::Error("EntertainmentBalanceSystem.ConsumeBalance() 異常。 \ntype : " +
                               std::to_string(static_cast<int>(type)) + "cost : " + std::to_string(cost));
            return;
    }
    UpdateBalance();
}

// Meant for the state Initialize leaves, since a panel already shown fails the alpha test. The
// null test has to come first because the next branches read through g, and only the first failure
// found is logged.
void EntertainmentBalanceSystem::Inspection() const {
    engine::Log::Info("遊樂場_資產 防呆檢測 : 開始");
    const engine::CanvasGroup* g = canvasGroupEntertainmentBalance;
    const char* failure = nullptr;
    if (g == nullptr)
        failure = "<color=#9D0000>canvasGroupEntertainmentBalance 欄位為空</color>";
    else if (g->alpha() != 0.f)
        failure = "<color=#9D0000>canvasGroupEntertainmentBalance.alpha異常</color>";
    else if (!g->interactable)
        failure = "<color=#9D0000>canvasGroupEntertainmentBalance.interactable異常</color>";
    else if (g->blocksRaycasts)
        failure = "<color=#9D0000>canvasGroupEntertainmentBalance.blocksRaycasts異常</color>";
    else if (textCoinAu_Balance == nullptr)
        failure = "<color=#9D0000>textGoldCoin_Balance 欄位為空</color>";
    else if (textCoinAg_Balance == nullptr)
        failure = "<color=#9D0000>textCoin_Balance 欄位為空</color>";
    if (failure != nullptr) {
        engine::Log::Error(failure);
        return;
    }
    engine::Log::Info("遊樂場_資產 防呆檢測 : <color=#009D44>通過</color>");
}
