#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Day.h"

namespace Tanglow::Common {

class DayFormatter final : public Net::RecordFormatter<Day, DayFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("Day", &Day::intDay), Net::Field("ItemID", &Day::ItemID),
                        Net::Field("Count", &Day::Count), Net::Field("Do", &Day::Do));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Day, Tanglow::Common::DayFormatter>;
