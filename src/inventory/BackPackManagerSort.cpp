// The backpack's sort: keys of both tabs, the stroke count of a name's first character and the
// parsed gain time.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <utility>

#include "data/tables/IDataBase.h"
#include "inventory/BackPackManager.h"
#include "shell/widgets/RowCacheScrollList.h"

using Quorvale::DataBaseNewPets;
using Quorvale::IDataBaseInventoryItem;

namespace {

// A stroke count and the Big5 codes that carry it; rows are tested in order and the first wins.
struct StrokeRow {
    // The value WordDict returns for a code in one of the ranges.
    int strokes;
    std::array<std::pair<int, int>, 3> ranges;  // {0, -1}: no range
};

// No code can be at least 0 and at most -1, so an unused slot fails the ordinary range test and
// needs no special case. This holds for code 0 as well, which GetCode returns on failure.
constexpr std::pair<int, int> kNone{0, -1};

// Both ends of a range are included. Some ranges overlap, so the row order is part of the data:
// 0xF9D6 lies in the rows for 13 and for 29, and gives 13. Sorting or merging rows could change
// results.
constexpr StrokeRow kStrokeRows[] = {
    {1, {{{0xA440, 0xA441}, kNone, kNone}}},
    {2, {{{0xA442, 0xA453}, {0xC940, 0xC944}, kNone}}},
    {3, {{{0xA454, 0xA47E}, {0xC945, 0xC94C}, kNone}}},
    {4, {{{0xA4A1, 0xA4FD}, {0xC94D, 0xC95C}, kNone}}},
    {5, {{{0xA4FE, 0xA5DF}, {0xC95D, 0xC9AA}, kNone}}},
    {6, {{{0xA5E0, 0xA6E9}, {0xC9AB, 0xCA59}, kNone}}},
    {7, {{{0xA6EA, 0xA8C2}, {0xCA5A, 0xCBB0}, kNone}}},
    {8, {{{0xA8C3, 0xAB44}, {0xCBB1, 0xCDDC}, kNone}}},
    {9, {{{0xAB45, 0xADBB}, {0xCDDD, 0xD0C7}, {0xF9DA, 0xF9DA}}}},
    {10, {{{0xADBC, 0xB0AD}, {0xD0C8, 0xD44A}, kNone}}},
    {11, {{{0xB0AE, 0xB3C2}, {0xD44B, 0xD850}, kNone}}},
    {12, {{{0xB3C3, 0xB6C3}, {0xD851, 0xDCB0}, {0xF9DB, 0xF9DB}}}},
    {13, {{{0xB6C4, 0xB9AB}, {0xDCB1, 0xE0EF}, {0xF9D6, 0xF9D8}}}},
    {14, {{{0xB9AC, 0xBBF4}, {0xE0F0, 0xE4E5}, kNone}}},
    {15, {{{0xBBF5, 0xBEA6}, {0xE4E6, 0xE8F3}, {0xF9DC, 0xF9DC}}}},
    {16, {{{0xBEA7, 0xC074}, {0xE8F4, 0xECB8}, {0xF9D9, 0xF9D9}}}},
    {17, {{{0xC075, 0xC24E}, {0xECB9, 0xEFB6}, kNone}}},
    {18, {{{0xC24F, 0xC35E}, {0xEFB7, 0xF1EA}, kNone}}},
    {19, {{{0xC35F, 0xC454}, {0xF1EB, 0xF3FC}, kNone}}},
    {20, {{{0xC455, 0xC4D6}, {0xF3FD, 0xF5BF}, kNone}}},
    {21, {{{0xC3D7, 0xC56A}, {0xF5C0, 0xF6D5}, kNone}}},
    {22, {{{0xC56B, 0xC5C7}, {0xF6D6, 0xF7CF}, kNone}}},
    {23, {{{0xC5C8, 0xC5F0}, {0xF7D0, 0xF8A4}, kNone}}},
    {24, {{{0xC5F1, 0xC654}, {0xF8A5, 0xF8ED}, kNone}}},
    {25, {{{0xC655, 0xC664}, {0xF8E9, 0xF96A}, kNone}}},
    {26, {{{0xC665, 0xC66B}, {0xF96B, 0xF9A1}, kNone}}},
    {27, {{{0xC66C, 0xC675}, {0xF9A2, 0xF9B9}, kNone}}},
    {28, {{{0xC676, 0xC67A}, {0xF9BA, 0xF9C5}, kNone}}},
    {29, {{{0xC67B, 0xC67E}, {0xF9C6, 0xF9DC}, kNone}}},
};

// Length of the UTF-8 sequence that starts with `lead`; 0 for a byte no sequence starts with.
size_t Utf8Length(unsigned char lead) {
    // The gaps between the tests are deliberate: 0x80 to 0xBF are continuation bytes, 0xC0 and
    // 0xC1 could only start overlong forms, and above 0xF4 lie no Unicode characters.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// One converter for the thread: a sort compares names n² times.
class Big5Converter {
public:
    // Opening can fail where the platform lacks the conversion. Then ok() is false, Convert
    // returns an empty string, and each name counts 0 strokes.
    Big5Converter() : cd_(iconv_open("BIG5", "UTF-8")) {}
    ~Big5Converter() {
        if (ok()) iconv_close(cd_);
    }
    // The descriptor has a single owner; a copy would close it a second time.
    Big5Converter(const Big5Converter&) = delete;
    Big5Converter& operator=(const Big5Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The character's Big5 bytes; empty when the code page has no such character.
    std::string Convert(const std::string& character) {
        if (!ok()) return {};
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
        // iconv wants a writable input pointer and moves it along, so it works on a copy.
        std::string in = character;
        char out[8];
        char* inPtr = in.data();
        size_t inLeft = in.size();
        char* outPtr = out;
        size_t outLeft = sizeof out;
        // The result counts only if the whole character was consumed. An error or leftover input
        // gives an empty string, which GetWordCnt turns into 0.
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return {};
        return std::string(out, static_cast<size_t>(outPtr - out));
    }

private:
    iconv_t cd_;
};

// Brings each sort key to one number type, so that a single Compare serves both tabs. A double
// holds the time stamps exactly: four-digit years stay far below 2^53 seconds. An unknown key has
// no value, which makes Compare false and leaves the order alone.
std::optional<double> PetKey(int key, const DataBaseNewPets& pet) {
    switch (key) {
        case 0:
            return pet.ID;
        case 1:
            return pet.Now_Fragment;
        case 2:
            return BackPackManager::GetWordCnt(pet.Name);
        case 3:
            return static_cast<double>(pet._rareType);
        case 4:
            return pet.Level;
        case 5:
            return pet.Max_HP;
        case 6:
            return pet.ATK;
        case 7:
            return pet.SPD;
        case 8:
            return static_cast<double>(BackPackManager::GetTimeStpLocal(pet.GainTime));
        default:
            return std::nullopt;
    }
}

// Uses the same key numbers as PetKey but has no cases 5 to 7. With one of those chosen, no pair
// counts as equal or out of order, so the item list stays as it is.
std::optional<double> ItemKey(int key, const IDataBaseInventoryItem& item) {
    switch (key) {
        case 0:
            return item.ItemID;
        case 1:
            return item.count;
        case 2:
            // An item without its itemInfo sorts as if its name were empty, with 0 strokes.
            return BackPackManager::GetWordCnt(item.itemInfo ? item.itemInfo->Name : std::string());
        case 3:
            return item.Rare;
        case 4:
            return item.Level;
        case 8:
            return static_cast<double>(BackPackManager::GetTimeStpLocal(item.GainTime));
        default:
            return std::nullopt;
    }
}

// Equal keys, or the pair out of order in the chosen direction; false when a key has no value.
bool Compare(std::optional<double> a, std::optional<double> b, bool isEqual, bool descending) {
    if (!a || !b) return false;
    if (isEqual) return *a == *b;
    // Strict in both directions, so equal keys are never out of order and are left to the ID rule
    // in DoCategory. With a = 3 and b = 7 the pair is out of order only when descending.
    return descending ? *a < *b : *b < *a;
}

// Days since 1970-01-01 in the Gregorian calendar. The year is counted from March, which puts the
// leap day at its end, and 400 years always have 146097 days. For 1970-01-01: year 1969, era 4,
// yoe 369, doy 306, doe 135080; 584388 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Rounds down for negative years too. January of year 0 becomes year -1, which must fall in
    // era -1 with yoe 399, whereas plain division would give era 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int BackPackManager::WordDict(int code) {
    for (const StrokeRow& row : kStrokeRows) {
        for (const auto& [low, high] : row.ranges) {
            if (code >= low && code <= high) return row.strokes;
        }
    }
    // Also the answer for code 0, so characters without a known count sort together, before all
    // others when ascending.
    return 0;
}

int BackPackManager::GetCode(const std::string& hex) {
    // Unsigned: a sign is no hexadecimal digit; too large a number is no code either.
    unsigned value = 0;
    // The whole text must be digits: from_chars stops at the first other character, and `ptr !=
    // end` then rejects it. An empty text fails as well.
    const char* end = hex.data() + hex.size();
    auto [ptr, ec] = std::from_chars(hex.data(), end, value, 16);
    if (ec != std::errc() || ptr != end || value > 0xFFFFu) return 0;
    return static_cast<int>(value);
}

// Counts the first character only. Its UTF-8 bytes become Big5 bytes, these become hexadecimal
// text, and the table turns the code into strokes: 一 gives A4 40, then "A440", then 0xA440 and 1
// stroke. Any step that fails gives 0.
int BackPackManager::GetWordCnt(const std::string& text) {
    if (text.empty()) return 0;
    const size_t length = Utf8Length(static_cast<unsigned char>(text[0]));
    // A name cut off inside its first character would otherwise hand an incomplete sequence to the
    // converter.
    if (length == 0 || length > text.size()) return 0;
    thread_local Big5Converter converter;
    const std::string bytes = converter.Convert(text.substr(0, length));
    // A Latin letter or digit stays one byte; a character outside the code page has none.
    if (bytes.size() != 2) return 0;
    // Four digits and the terminator; the size check above ensures that there are exactly two
    // bytes to print.
    char hex[5];
    std::snprintf(hex, sizeof hex, "%02X%02X", static_cast<unsigned char>(bytes[0]),
                  static_cast<unsigned char>(bytes[1]));
    return WordDict(GetCode(hex));
}

// "YYYY-MM-DD", then "T" or a space and "hh:mm:ss" with an optional fraction, then an optional "Z"
// or "+hh:mm"/"-hh:mm"; the clock time is counted as it stands (an offset would shift every entry
// of one server alike). 0 for a text in any other form.
int64_t BackPackManager::GetTimeStpLocal(const std::string& date) {
    // Checks the length before it reads, so callers may ask past the end of the text. It is false
    // at the first character that is no digit, and signs and blanks are refused too.
    auto digits = [&](size_t at, size_t n, int& out) {
        if (at + n > date.size()) return false;
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (date[i] < '0' || date[i] > '9') return false;
            out = out * 10 + (date[i] - '0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!digits(0, 4, y) || date.size() < 10 || date[4] != '-' || !digits(5, 2, mo) || date[7] != '-' ||
        !digits(8, 2, d))
        return 0;
    // February is listed with 29 days; the leap year test below then refuses the 29th in ordinary
    // years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1]) return 0;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return 0;
    // A date alone is valid and counts as midnight; h, mi and s then keep their 0.
    size_t at = 10;
    if (at < date.size()) {
        if ((date[at] != 'T' && date[at] != ' ') || !digits(at + 1, 2, h) || date.size() < at + 9 ||
            date[at + 3] != ':' || !digits(at + 4, 2, mi) || date[at + 6] != ':' || !digits(at + 7, 2, s))
            return 0;
        // Second 60 is let through for leap seconds and counts like second 0 of the next minute.
        if (h > 23 || mi > 59 || s > 60) return 0;
        at += 9;
        if (at < date.size() && date[at] == '.') {
            // The fraction is skipped and not counted, but a point must have at least one digit
            // after it.
            size_t first = ++at;
            while (at < date.size() && date[at] >= '0' && date[at] <= '9') ++at;
            if (at == first) return 0;
        }
        if (at < date.size() && date[at] == 'Z') {
            ++at;
        } else if (at < date.size() && (date[at] == '+' || date[at] == '-')) {
            // The offset is checked for its form only and its value is dropped. "2024-05-01
            // 08:30:00+08:00" gives 19844 days * 86400 + 30600 = 1714552200, the same as without
            // the offset.
            int oh = 0, om = 0;
            if (!digits(at + 1, 2, oh) || date.size() < at + 6 || date[at + 3] != ':' ||
                !digits(at + 4, 2, om))
                return 0;
            at += 6;
        }
        if (at != date.size()) return 0;
    }
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
           mi * 60 + s;
}

// True means "swap" when isEqual is false, and "same key" when it is true. The indices are not
// checked and must lie within the list. An empty entry makes both answers false, so it is never
// moved.
bool BackPackManager::CategoryFormat_Pet(int key, const Quorvale::DataBasePlayer::PetList& list, int i, int j,
                                         bool isEqual, bool descending) const {
    const auto& a = list[static_cast<size_t>(i)];
    const auto& b = list[static_cast<size_t>(j)];
    if (!a || !b) return false;
    return Compare(PetKey(key, *a), PetKey(key, *b), isEqual, descending);
}

bool BackPackManager::CategoryFormat_Item(int key,
                                          const std::vector<Quorvale::IDataBaseInventoryItemPtr>& list, int i,
                                          int j, bool isEqual, bool descending) const {
    const auto& a = list[static_cast<size_t>(i)];
    const auto& b = list[static_cast<size_t>(j)];
    if (!a || !b) return false;
    return Compare(ItemKey(key, *a), ItemKey(key, *b), isEqual, descending);
}

// Swaps through a member that is emptied again at the end, so the manager does not keep the pet
// alive after the list has dropped it.
void BackPackManager::ChangeValue_Pet(Quorvale::DataBasePlayer::PetList& list, int i, int j) {
    _NpBPTemp = list[static_cast<size_t>(i)];
    list[static_cast<size_t>(i)] = list[static_cast<size_t>(j)];
    list[static_cast<size_t>(j)] = _NpBPTemp;
    _NpBPTemp.reset();
}

void BackPackManager::ChangeValue_Item(std::vector<Quorvale::IDataBaseInventoryItemPtr>& list, int i, int j) {
    _ItBPTemp = list[static_cast<size_t>(i)];
    list[static_cast<size_t>(i)] = list[static_cast<size_t>(j)];
    list[static_cast<size_t>(j)] = _ItBPTemp;
    _ItBPTemp.reset();
}

// An exchange sort with about n²/2 steps. Ascending, with keys 5, 2, 2 and IDs 1, 9, 4: the first
// pass swaps 5 with the 2 of ID 9, then that with the 2 of ID 4; the second pass moves 5 to the
// end. The result is IDs 4, 9, 1.
void BackPackManager::DoCategory(bool isInit) {
    // Position i takes the first entry by (key in the chosen direction, ascending ID) of i..n-1.
    if (_currentBPType == BackPackType::PET && _newPetsBackPack) {
        auto& list = *_newPetsBackPack;
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            for (int j = i; j < n; ++j) {
                if (CategoryFormat_Pet(CategoryKinds, list, i, j, false, CategoryWays))
                    ChangeValue_Pet(list, i, j);
                // Read after the possible swap, so a and b are the entries now at i and j. The
                // cheap ID test stands first; the keys are worked out again only when the later
                // entry has the lower ID.
                const auto& a = list[static_cast<size_t>(i)];
                const auto& b = list[static_cast<size_t>(j)];
                if (a && b && b->ID < a->ID &&
                    CategoryFormat_Pet(CategoryKinds, list, i, j, true, CategoryWays))
                    ChangeValue_Pet(list, i, j);
            }
        }
    } else if (_currentBPType == BackPackType::ITEM && _itemBackPack != nullptr) {
        // The same procedure as for pets, with ItemID deciding between equal keys.
        auto& list = *_itemBackPack;
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            for (int j = i; j < n; ++j) {
                if (CategoryFormat_Item(CategoryKinds, list, i, j, false, CategoryWays))
                    ChangeValue_Item(list, i, j);
                const auto& a = list[static_cast<size_t>(i)];
                const auto& b = list[static_cast<size_t>(j)];
                if (a && b && b->ItemID < a->ItemID &&
                    CategoryFormat_Item(CategoryKinds, list, i, j, true, CategoryWays))
                    ChangeValue_Item(list, i, j);
            }
        }
    }
    // An initial sort only reorders the data and leaves the drawing to the caller. Otherwise the
    // rows in view are updated, as their entries may have changed.
    if (!isInit && _bpData.BP_ScrollZK != nullptr) _bpData.BP_ScrollZK->UpdateVisible();
}
