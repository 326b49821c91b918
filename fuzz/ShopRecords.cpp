// Feeds arbitrary bytes to the shops' replies (tab lists and receipts) and runs what a cell and a
// trade page compute from every value the reader accepts: nothing a server sends may overflow.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "shop/PurchaseData_JsonBundle.h"
#include "shop/ReceiptBundle_Sell_Store.h"
#include "shop/ReceiptBundle_Shop_Store.h"
#include "shop/SaleData_JsonBundle.h"
#include "shop/StoreTradeMath.h"

namespace {

int g_sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});

// Tests the upper bound only, and lets 1 through even when the maximum is lower. With a maximum of
// 5, a clamped 5 passes and 6 aborts; with a maximum of 0, a clamped 1 still passes.
void Check(int32_t maximum, int32_t count) {
    const int32_t clamped = StoreTradeMath::Clamp(count, maximum);
    if (clamped != 1 && clamped > maximum) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)g_sink;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Short labels are enough, because the texts built from them are discarded and only the
    // computing matters.
    const StoreTradeMath::Words words{"b", "p", "s", "t", "m", "u"};
    std::vector<PurchaseData_JsonBundle> offers;
    if (engine::JsonReader::ReadArray(text, offers)) {
        for (const auto& o : offers) {
            // The largest int32_t drives the result to its extreme, and off_coin goes in exactly
            // as read, with no check here for zero or negative prices.
            const int32_t affordable =
                StoreTradeMath::Affordable(std::numeric_limits<int32_t>::max(), o.off_coin);
            // This maximum also feeds the description, the product and the clamp check, so an
            // extreme value travels through all of them.
            const int32_t maximum = StoreTradeMath::MaxBuy(o.limit, affordable);
            (void)StoreTradeMath::SoldOutText(o.limit, affordable, "o", "n");
            (void)StoreTradeMath::DiscountText(o.off);
            (void)StoreTradeMath::BuyDescription(words, o.count, maximum, o.limit);
            (void)StoreTradeMath::Product(o.off_coin, maximum);
            Check(maximum, o.count);
        }
    }
    std::vector<SaleData_JsonBundle> sales;
    if (engine::JsonReader::ReadArray(text, sales)) {
        for (const auto& o : sales) {
            const int32_t batches = StoreTradeMath::SellBatches(o.id, o.count);
            (void)StoreTradeMath::SellDescription(words, o.count, batches);
            (void)StoreTradeMath::Product(o.coin, batches);
            // item_id serves here as one more number from the input, because the clamp must hold
            // for whatever count is asked.
            Check(batches, o.item_id);
        }
    }
    // Receipts are only read, with nothing computed from them.
    ReceiptBundle_Shop_Store bought;
    (void)engine::JsonReader::Read(text, bought);
    ReceiptBundle_Sell_Store sold;
    (void)engine::JsonReader::Read(text, sold);
    (void)StoreTradeMath::ParseCount(text.substr(0, 64));
    return 0;
}
