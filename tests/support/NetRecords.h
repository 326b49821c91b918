#pragma once
// Every TCP record, for tests that run over all of them: random values and member-wise equality,
// both driven by the records' own member tables.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "wire/formatters/BundleFormatter.h"
#include "wire/formatters/CropFormatter.h"
#include "wire/formatters/DayFormatter.h"
#include "wire/formatters/EquipFormatter.h"
#include "wire/formatters/ItemEditsFormatter.h"
#include "wire/formatters/ItemMoveFormatter.h"
#include "wire/formatters/LevelFormatter.h"
#include "wire/formatters/MissionFormatter.h"
#include "wire/formatters/MonsterFormatter.h"
#include "wire/formatters/NPCFormatter.h"
#include "wire/formatters/PetFormatter.h"
#include "wire/formatters/PropFormatter.h"
#include "wire/formatters/RequestChooseRoleBundleFormatter.h"
#include "wire/formatters/RequestCreateRoleBundleFormatter.h"
#include "wire/formatters/RequestDeleteRoleBundleFormatter.h"
#include "wire/formatters/RequestEditTeamBundleFormatter.h"
#include "wire/formatters/RequestEnterWorldBundleFormatter.h"
#include "wire/formatters/RequestExpTableBundleFormatter.h"
#include "wire/formatters/RequestFarmActionBundleFormatter.h"
#include "wire/formatters/RequestFarmBundleFormatter.h"
#include "wire/formatters/RequestFertilizeBundleFormatter.h"
#include "wire/formatters/RequestLoginBundleFormatter.h"
#include "wire/formatters/RequestLogoutBundleFormatter.h"
#include "wire/formatters/RequestNPCIntroBundleFormatter.h"
#include "wire/formatters/RequestPetWearBundleFormatter.h"
#include "wire/formatters/RequestPetsFeedBundleFormatter.h"
#include "wire/formatters/RequestPetsListBundleFormatter.h"
#include "wire/formatters/RequestPlayerBundleFormatter.h"
#include "wire/formatters/RequestPlayerWearBundleFormatter.h"
#include "wire/formatters/RequestReConnectionBundleFormatter.h"
#include "wire/formatters/RequestRegisterAccBundleFormatter.h"
#include "wire/formatters/RequestResultBundleFormatter.h"
#include "wire/formatters/RequestRolesBundleFormatter.h"
#include "wire/formatters/RequestSellItemsBundleFormatter.h"
#include "wire/formatters/RequestSpreadSeedBundleFormatter.h"
#include "wire/formatters/RequestStageBundleFormatter.h"
#include "wire/formatters/RequestUpdateBagBundleFormatter.h"
#include "wire/formatters/RequestUseMosaicFormatter.h"
#include "wire/formatters/ResponeBagBundleFormatter.h"
#include "wire/formatters/ResponeBagEditBundleFormatter.h"
#include "wire/formatters/ResponeChangeServerBundleFormatter.h"
#include "wire/formatters/ResponeEditTeamBundleFormatter.h"
#include "wire/formatters/ResponeExpTableFormatter.h"
#include "wire/formatters/ResponeFarmBundleFormatter.h"
#include "wire/formatters/ResponeMissionBundleFormatter.h"
#include "wire/formatters/ResponeNPCIntroBundleFormatter.h"
#include "wire/formatters/ResponePetsListBundleFormatter.h"
#include "wire/formatters/ResponePlayerBundleFormatter.h"
#include "wire/formatters/ResponeReConnectionBundleFormatter.h"
#include "wire/formatters/ResponeRegisterBundleFormatter.h"
#include "wire/formatters/ResponeRejectBundleFormatter.h"
#include "wire/formatters/ResponeResultBundleFormatter.h"
#include "wire/formatters/ResponeRolesBundleFormatter.h"
#include "wire/formatters/ResponeSignInFormBundleFormatter.h"
#include "wire/formatters/ResponeStageBundleFormatter.h"
#include "wire/formatters/ResponeTokenBundleFormatter.h"
#include "wire/formatters/ResponeUserBundleFormatter.h"
#include "wire/formatters/ResponeVersionBundleFormatter.h"
#include "wire/formatters/RoleFormatter.h"
#include "wire/formatters/WaveFormatter.h"
#include "wire/formatters/interface_skillFormatter.h"
#include "wire/records/DateTime.h"

namespace qvtest {

using AllRecordFormatters = std::tuple<
    Tanglow::Common::BundleFormatter, Tanglow::Common::CropFormatter, Tanglow::Common::DayFormatter,
    Tanglow::Common::EquipFormatter, Tanglow::Common::ItemEditsFormatter, Tanglow::Common::ItemMoveFormatter,
    Tanglow::Common::LevelFormatter, Tanglow::Common::MissionFormatter, Tanglow::Common::MonsterFormatter,
    Tanglow::Common::NPCFormatter, Tanglow::Common::PetFormatter, Tanglow::Common::PropFormatter,
    Tanglow::Common::RoleFormatter, Tanglow::Common::WaveFormatter,
    Tanglow::Common::RequestChooseRoleBundleFormatter, Tanglow::Common::RequestCreateRoleBundleFormatter,
    Tanglow::Common::RequestDeleteRoleBundleFormatter, Tanglow::Common::RequestEditTeamBundleFormatter,
    Tanglow::Common::RequestEnterWorldBundleFormatter, Tanglow::Common::RequestExpTableBundleFormatter,
    Tanglow::Common::RequestFarmActionBundleFormatter, Tanglow::Common::RequestFarmBundleFormatter,
    Tanglow::Common::RequestFertilizeBundleFormatter, Tanglow::Common::RequestLoginBundleFormatter,
    Tanglow::Common::RequestLogoutBundleFormatter, Tanglow::Common::RequestNPCIntroBundleFormatter,
    Tanglow::Common::RequestPetsFeedBundleFormatter, Tanglow::Common::RequestPetsListBundleFormatter,
    Tanglow::Common::RequestPetWearBundleFormatter, Tanglow::Common::RequestPlayerBundleFormatter,
    Tanglow::Common::RequestPlayerWearBundleFormatter, Tanglow::Common::RequestRegisterAccBundleFormatter,
    Tanglow::Common::RequestResultBundleFormatter, Tanglow::Common::RequestRolesBundleFormatter,
    Tanglow::Common::RequestSellItemsBundleFormatter, Tanglow::Common::RequestSpreadSeedBundleFormatter,
    Tanglow::Common::RequestStageBundleFormatter, Tanglow::Common::RequestUpdateBagBundleFormatter,
    Tanglow::Common::RequestUseMosaicFormatter, ::RequestReConnectionBundleFormatter,
    Tanglow::Common::ResponeBagBundleFormatter, Tanglow::Common::ResponeBagEditBundleFormatter,
    Tanglow::Common::ResponeChangeServerBundleFormatter, Tanglow::Common::ResponeEditTeamBundleFormatter,
    Tanglow::Common::ResponeExpTableFormatter, Tanglow::Common::ResponeFarmBundleFormatter,
    Tanglow::Common::ResponeMissionBundleFormatter, Tanglow::Common::ResponeNPCIntroBundleFormatter,
    Tanglow::Common::ResponePetsListBundleFormatter, Tanglow::Common::ResponePlayerBundleFormatter,
    Tanglow::Common::ResponeRegisterBundleFormatter, Tanglow::Common::ResponeRejectBundleFormatter,
    Tanglow::Common::ResponeResultBundleFormatter, Tanglow::Common::ResponeRolesBundleFormatter,
    Tanglow::Common::ResponeSignInFormBundleFormatter, Tanglow::Common::ResponeStageBundleFormatter,
    Tanglow::Common::ResponeTokenBundleFormatter, Tanglow::Common::ResponeUserBundleFormatter,
    Tanglow::Common::ResponeVersionBundleFormatter, ::ResponeReConnectionBundleFormatter,
    Tanglow::Common::interface_skillFormatter>;

template <class R, class List = AllRecordFormatters>
struct FormatterFor;
template <class R, class F, class... Rest>
struct FormatterFor<R, std::tuple<F, Rest...>> {
    using type = std::conditional_t<std::is_same_v<typename F::RecordType, R>, F,
                                    typename FormatterFor<R, std::tuple<Rest...>>::type>;
};
template <class R>
struct FormatterFor<R, std::tuple<>> {
    using type = void;
};

template <class F, class Visit>
void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, F::Members);
}

// Random values that reach every wire form: integer edges, long strings, arrays past 15
// elements, dates before 1970 and after 2106, null and empty strings and arrays.
class RecordRandomizer {
public:
    explicit RecordRandomizer(uint64_t seed) : rng_(seed) {}

    template <class R>
    R Make(int depth = 0) {
        R record;
        using F = typename FormatterFor<R>::type;
        ForEachField<F>([&](const auto& field) { Fill(record.*(field.member), depth); });
        return record;
    }

    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

private:
    template <class I>
    I Integer() {
        static constexpr int64_t edges[] = {0,     1,   -1,  127,  128,  255,    256,   65535,
                                            65536, -32, -33, -128, -129, -32768, -32769};
        if (Pick(3) == 0) {
            const int64_t e = edges[Pick(static_cast<int>(std::size(edges)))];
            if (e >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                e <= static_cast<int64_t>(std::numeric_limits<I>::max()))
                return static_cast<I>(e);
        }
        return static_cast<I>(rng_());
    }

    void Fill(int32_t& v, int) { v = Integer<int32_t>(); }
    void Fill(int16_t& v, int) { v = Integer<int16_t>(); }
    void Fill(uint16_t& v, int) { v = Integer<uint16_t>(); }
    void Fill(uint8_t& v, int) { v = Integer<uint8_t>(); }
    void Fill(bool& v, int) { v = Pick(2) == 1; }
    void Fill(float& v, int) {
        const auto bits = static_cast<uint32_t>(rng_());
        std::memcpy(&v, &bits, sizeof v);
    }
    void Fill(std::string& v, int depth) {
        std::optional<std::string> text;
        Fill(text, depth);
        v = text.value_or(std::string());
    }
    template <class E>
    requires std::is_enum_v<E>
    void Fill(E& v, int) { v = static_cast<E>(Integer<std::underlying_type_t<E>>()); }
    void Fill(std::optional<std::string>& v, int) {
        switch (Pick(6)) {
            case 0:
                v.reset();
                return;
            case 1:
                v = std::string();
                return;
            default:
                break;
        }
        static constexpr int lengths[] = {1, 5, 31, 32, 255, 256, 300};
        std::string s(static_cast<std::size_t>(lengths[Pick(7)]), '\0');
        for (auto& c : s) c = static_cast<char>(rng_());
        v = std::move(s);
    }
    void Fill(Tanglow::Common::DateTime& v, int) {
        using Tanglow::Common::DateTime;
        const auto ticks = static_cast<int64_t>(rng_() % static_cast<uint64_t>(DateTime::MaxTicks + 1));
        const DateTime::Kind kinds[] = {DateTime::Kind::Utc, DateTime::Kind::Unspecified,
                                        DateTime::Kind::Local};
        switch (Pick(4)) {
            case 0:
                v = DateTime();
                return;
            case 1:
                v = DateTime(DateTime::UnixEpochTicks + Pick(1 << 20) * DateTime::TicksPerSecond,
                             DateTime::Kind::Utc);
                return;
            default:
                v = DateTime(ticks, kinds[Pick(3)]);
                return;
        }
    }
    template <class E>
    void Fill(std::optional<std::vector<E>>& v, int depth) {
        const int shape = Pick(5);
        if (shape == 0) return v.reset();
        std::vector<E> items;
        const int count = (shape == 1 || depth > 2) ? 0 : (Pick(4) == 0 ? 16 + Pick(5) : 1 + Pick(4));
        for (int i = 0; i < count; ++i) {
            E e{};
            Fill(e, depth + 1);
            items.push_back(std::move(e));
        }
        v = std::move(items);
    }
    template <class R>
    void Fill(std::optional<R>& v, int depth) {
        if (Pick(5) == 0) return v.reset();
        v = Make<R>(depth + 1);
    }

    std::mt19937_64 rng_;
};

// Dates compare as instants (a local date reads back as the same instant in UTC); floats by bits.
class RecordComparer {
public:
    template <class R>
    static bool Equal(const R& a, const R& b) {
        using F = typename FormatterFor<R>::type;
        bool same = true;
        ForEachField<F>(
            [&](const auto& field) { same = same && Same(a.*(field.member), b.*(field.member)); });
        return same;
    }

private:
    template <class T>
    static bool Same(const T& a, const T& b) requires std::is_arithmetic_v<T> {
        if constexpr (std::is_floating_point_v<T>)
            return std::memcmp(&a, &b, sizeof a) == 0;
        else
            return a == b;
    }
    static bool Same(const std::optional<std::string>& a, const std::optional<std::string>& b) {
        return a == b;
    }
    static bool Same(const std::string& a, const std::string& b) { return a == b; }
    template <class E>
    requires std::is_enum_v<E>
    static bool Same(E a, E b) { return a == b; }
    static bool Same(const Tanglow::Common::DateTime& a, const Tanglow::Common::DateTime& b) {
        return a.ToUniversalTime().Ticks() == b.ToUniversalTime().Ticks();
    }
    template <class E>
    static bool Same(const std::optional<std::vector<E>>& a, const std::optional<std::vector<E>>& b) {
        if (a.has_value() != b.has_value()) return false;
        if (!a) return true;
        if (a->size() != b->size()) return false;
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (!Same((*a)[i], (*b)[i])) return false;
        }
        return true;
    }
    template <class R>
    static bool Same(const std::optional<R>& a, const std::optional<R>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || Equal(*a, *b);
    }
};

}  // namespace qvtest
