#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Prop.h"

namespace Tanglow::Common {

class PropFormatter final : public Net::RecordFormatter<Prop, PropFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("UUID", &Prop::UUID), Net::Field("ItemID", &Prop::ItemID),
                        Net::Field("Count", &Prop::Count), Net::Field("ItemType", &Prop::ItemType),
                        Net::Field("Level", &Prop::Level), Net::Field("Rare", &Prop::Rare),
                        Net::Field("Durability", &Prop::Durability), Net::Field("GainTime", &Prop::GainTime),
                        Net::Field("EditTime", &Prop::EditTime));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Prop, Tanglow::Common::PropFormatter>;
