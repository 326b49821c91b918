#pragma once
#include "park/BalanceType.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine
class EntertainmentManager;
class UIEventManager;

// The park's gold and silver balance, shown while a game panel is open. It starts from the role at
// park entry; afterwards only the park's own charges and the server's spin replies change it.
class EntertainmentBalanceSystem {
public:
    void Initialize();
    void InitializeUIComponent();
    void InitializeBalance();
    void UpdateBalance();
    void UpdateBalanceData(int coinAu, int coinAg);
    // No lower bound: the server decides whether a spin is allowed.
    void ConsumeBalance(int cost, Quorvale::BalanceType type);
    void Inspection() const;

    EntertainmentManager* sceneManager = nullptr;  // not filled by the manager
    UIEventManager* uIEventManager = nullptr;      // not filled by the manager
    engine::CanvasGroup* canvasGroupEntertainmentBalance = nullptr;
    engine::Label* textCoinAu_Balance = nullptr;
    engine::Label* textCoinAg_Balance = nullptr;
    int CoinAu = 0;
    int CoinAg = 0;
};
