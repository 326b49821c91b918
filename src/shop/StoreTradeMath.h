#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The arithmetic and texts that the buy and sell shops' cells and trade pages share. Every value
// comes from the server, so products are taken in 64 bits and clamped to what a 32-bit count or
// price can show.
class StoreTradeMath {
public:
    // The words a trade page's description is made of, in the panel's language.
    struct Words {
        std::string only;        // "Only buy：" or "Only sell："
        std::string pc;          // "PC"
        std::string serving;     // "serving"
        std::string theProduct;  // "The product：1/"
        std::string buyMax;      // "Maximum Purchase Limit" (buy shop only)
        std::string unlimited;   // "Unlimited" (buy shop only)
    };

    // a × b, clamped to the 32-bit range.
    static int32_t Product(int64_t a, int64_t b);
    // The minimum first: below 1 gives 1, otherwise above `maximum` gives `maximum`.
    static int32_t Clamp(int64_t value, int32_t maximum);
    // An amount typed into a trade page: optional blanks and sign around decimal digits, within the
    // 32-bit range; none for anything else.
    static std::optional<int32_t> ParseCount(std::string_view text);
    // Whole batches `balance` pays for at `price` each; 0 when the price is 0.
    static int32_t Affordable(int32_t balance, int32_t price);
    // The most batches a purchase may take: the affordable ones, within the limit unless it is -1.
    static int32_t MaxBuy(int32_t limit, int32_t affordable);
    // Why an offer cannot be bought: `outOfStock` for a used-up limit, else `notEnough` when not one
    // batch is affordable; none when it can be bought.
    static std::optional<std::string> SoldOutText(int32_t limit, int32_t affordable,
                                                  const std::string& outOfStock,
                                                  const std::string& notEnough);
    // The discount badge: the factor × 100 (as a 32-bit float) in its shortest form, and "%".
    static std::string DiscountText(float off);
    // Whole batches of `count` pieces in `owned` pieces; 0 when a batch has no pieces.
    static int32_t SellBatches(int32_t owned, int32_t count);
    static std::string BuyDescription(const Words& words, int32_t count, int32_t maximum, int32_t limit);
    static std::string SellDescription(const Words& words, int32_t count, int32_t batches);
};
