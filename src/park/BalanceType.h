#pragma once

namespace Quorvale {

// The park's two currencies: silver is the role's Coin, gold its GoldCoin.
enum class BalanceType { CoinAg = 0, CoinAu = 1 };

}  // namespace Quorvale
