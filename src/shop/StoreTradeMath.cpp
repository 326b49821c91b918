/*
 * Turns a shop offer's numbers into counts and display texts; nothing is stored, so each result
 * depends on the arguments alone. Products and quotients are formed in 64 bits and pass through
 * one narrowing helper, so an extreme input saturates instead of wrapping. In the functions that
 * take a limit, -1 means unlimited; the sold-out check treats 0 as used up.
 */
#include "shop/StoreTradeMath.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// Saturates at the nearer end: 3000000000 becomes 2147483647.
int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp(v, kMin, kMax)); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int32_t StoreTradeMath::Product(int64_t a, int64_t b) {
    // Both come from 32-bit fields, so the product fits; wider inputs are narrowed first.
    return Narrow(int64_t{Narrow(a)} * int64_t{Narrow(b)});
}

int32_t StoreTradeMath::Clamp(int64_t value, int32_t maximum) {
    // This test has to come first: with maximum 0, a value of 0 gives 1 while a value of 5 gives
    // 0.
    if (value < 1) return 1;
    if (value > maximum) return maximum;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> StoreTradeMath::ParseCount(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is removed here and "+5" gives 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects leftovers such as "12a"; a number beyond 32 bits arrives as an error
    // code.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t StoreTradeMath::Affordable(int32_t balance, int32_t price) {
    if (price == 0) return 0;
    // The lowest 32-bit number divided by -1 does not fit 32 bits; here it becomes 2147483647.
    return Narrow(int64_t{balance} / int64_t{price});
}

int32_t StoreTradeMath::MaxBuy(int32_t limit, int32_t affordable) {
    return limit == -1 ? affordable : std::min(limit, affordable);
}

std::optional<std::string> StoreTradeMath::SoldOutText(int32_t limit, int32_t affordable,
                                                       const std::string& outOfStock,
                                                       const std::string& notEnough) {
    if (limit == 0) return outOfStock;
    if (affordable == 0) return notEnough;
    return std::nullopt;
}

std::string StoreTradeMath::DiscountText(float off) {
    const float percent = off * 100.f;
    char digits[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same float,
    // so 0.5 gives "50%".
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, percent);
    if (ec != std::errc{}) return "%";
    return std::string(digits, end) + "%";
}

int32_t StoreTradeMath::SellBatches(int32_t owned, int32_t count) {
    if (count == 0) return 0;
    return Narrow(int64_t{owned} / int64_t{count});
}

std::string StoreTradeMath::BuyDescription(const Words& w, int32_t count, int32_t maximum, int32_t limit) {
    const std::string last = limit == -1 ? w.unlimited : std::to_string(limit);
    // With count 5 and maximum 10 the text starts with 50 pieces over 10 servings.
    return w.only + std::to_string(Product(count, maximum)) + w.pc + "/" + std::to_string(maximum) +
           w.serving + "\n(" + w.theProduct + std::to_string(count) + w.pc + ")\n" + w.buyMax +
           " <color=#FF0000>" + last + "</color> " + w.serving;
}

std::string StoreTradeMath::SellDescription(const Words& w, int32_t count, int32_t batches) {
    return w.only + std::to_string(Product(count, batches)) + w.pc + "/" + std::to_string(batches) +
           w.serving + "\n(" + w.theProduct + std::to_string(count) + w.pc + ")";
}
