// The trade arithmetic both shops share: what a cell says of an offer it cannot sell, the amount a
// trade page takes, its description, and the numbers that come from the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "shop/StoreSellSystem.h"
#include "shop/StoreShopSystem.h"
#include "shop/StoreTradeMath.h"

namespace {

using M = StoreTradeMath;
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

M::Words English() {
    return {"Only buy：", "PC", "serving", "The product：1/", "Maximum Purchase Limit", "Unlimited"};
}

TEST(StoreTradeMathTest, SoldOutSaysOutOfStockOverNotEnough) {
    struct Case {
        int32_t limit, affordable;
        std::optional<std::string> text;
    } cases[] = {
        {0, 0, "Out of stock"}, {0, 3, "Out of stock"}, {5, 0, "Not enough"},
        {-1, 0, "Not enough"},  {5, 1, std::nullopt},   {-1, 7, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::SoldOutText(c.limit, c.affordable, "Out of stock", "Not enough"), c.text)
            << c.limit << " " << c.affordable;
}

TEST(StoreTradeMathTest, TypedAmountsAreClampedWithTheMinimumFirst) {
    struct Case {
        const char* typed;
        int32_t before, maximum, after;
    } cases[] = {
        {"abc", 3, 5, 3},  // not a number: the count stays
        {"", 2, 5, 2},    {"2.5", 2, 5, 2}, {"99999999999", 2, 5, 2}, {"0", 3, 5, 1},
        {"-4", 3, 5, 1},  {"4", 1, 5, 4},   {" 7 ", 1, 5, 5},  // above the maximum
        {"+5", 1, 5, 5},  {"0", 3, 0, 1},                      // maximum 0: the minimum is tested first
        {"2", 3, 0, 0},
    };
    for (const Case& c : cases) {
        const int32_t v = M::ParseCount(c.typed).value_or(c.before);
        EXPECT_EQ(M::Clamp(v, c.maximum), c.after) << '"' << c.typed << "\" max " << c.maximum;
    }
    // The steps of the reduce and increase buttons go through the same clamp.
    EXPECT_EQ(M::Clamp(int64_t{kIntMax} + 1, kIntMax), kIntMax);
    EXPECT_EQ(M::Clamp(int64_t{1} - 1, 4), 1);
}

TEST(StoreTradeMathTest, BuyDescriptionShowsTheMaximumWithinLimitAndBalance) {
    struct Case {
        int32_t balance, offCoin, limit, count;
        int32_t maximum;
        std::string text;
    } cases[] = {
        {250, 100, 5, 3, 2,
         "Only buy：6PC/2serving\n(The product：1/3PC)\nMaximum Purchase Limit <color=#FF0000>5</color> "
         "serving"},
        {250, 100, -1, 3, 2,
         "Only buy：6PC/2serving\n(The product：1/3PC)\nMaximum Purchase Limit "
         "<color=#FF0000>Unlimited</color> "
         "serving"},
        {1000, 100, 4, 1, 4,
         "Only buy：4PC/4serving\n(The product：1/1PC)\nMaximum Purchase Limit <color=#FF0000>4</color> "
         "serving"},
    };
    for (const Case& c : cases) {
        const int32_t maximum = M::MaxBuy(c.limit, M::Affordable(c.balance, c.offCoin));
        EXPECT_EQ(maximum, c.maximum) << c.limit;
        EXPECT_EQ(M::BuyDescription(English(), c.count, maximum, c.limit), c.text);
    }
}

TEST(StoreTradeMathTest, SellBatchesAreWholeBatchesOfTheOwnedPieces) {
    struct Case {
        int32_t owned, count, batches;
    } cases[] = {{12, 5, 2}, {4, 5, 0}, {5, 5, 1}, {0, 5, 0}, {12, 0, 0}, {kIntMin, -1, kIntMax}};
    for (const Case& c : cases) EXPECT_EQ(M::SellBatches(c.owned, c.count), c.batches) << c.owned;
    M::Words words = English();
    words.only = "Only sell：";
    EXPECT_EQ(M::SellDescription(words, 5, 2), "Only sell：10PC/2serving\n(The product：1/5PC)");
}

TEST(StoreTradeMathTest, DiscountIsTheFactorTimesAHundredInItsShortestForm) {
    struct Case {
        float off;
        const char* text;
    } cases[] = {{0.8f, "80%"}, {0.7f, "70%"}, {1.f, "100%"}, {0.85f, "85%"}, {0.333f, "33.3%"}};
    for (const Case& c : cases) EXPECT_EQ(M::DiscountText(c.off), c.text) << c.off;
}

TEST(StoreTradeMathTest, ServerProductsAndQuotientsNeverOverflow) {
    EXPECT_EQ(M::Product(kIntMax, 2), kIntMax);
    EXPECT_EQ(M::Product(kIntMax, -2), kIntMin);
    EXPECT_EQ(M::Product(70000, 70000), kIntMax);
    EXPECT_EQ(M::Product(3, 4), 12);
    EXPECT_EQ(M::Affordable(kIntMin, -1), kIntMax);
    EXPECT_EQ(M::Affordable(500, 0), 0);
    EXPECT_EQ(M::BuyDescription(English(), kIntMax, 3, 3).rfind("Only buy：2147483647PC/3serving", 0), 0u);
}

}  // namespace

// The trade-page steps nothing calls yet keep the page's own rules: the count moves and is clamped
// with the minimum first, the price is the 64-bit product clamped to what a label shows.
TEST(StoreTradeMathTest, TheCountStepAndPriceOfBothShopsFollowThePagesRules) {
    StoreShopSystem buy;
    StoreSellSystem sell;
    // Without the hub their services are none; the arithmetic needs none.
    struct Case {
        int start, step, limit, count;
    } cases[] = {{1, 1, 5, 2}, {5, 1, 5, 5}, {1, -3, 5, 1}, {3, 2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.step) + " of " +
                     std::to_string(c.limit));
        buy.countTradePage = sell.countTradePage = c.start;
        buy.SetCountForBtn(c.step, c.limit);
        sell.SetCountForBtn(c.step, c.limit);
        EXPECT_EQ(buy.countTradePage, c.count);
        EXPECT_EQ(sell.countTradePage, c.count);
    }
    buy.countTradePage = sell.countTradePage = 3;
    buy.SetPrice(100);
    sell.SetPrice(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(buy.priceTradePage, 300);
    EXPECT_EQ(sell.priceTradePage, std::numeric_limits<int32_t>::max());
}
