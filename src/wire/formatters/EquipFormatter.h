#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Equip.h"

namespace Tanglow::Common {

class EquipFormatter final : public Net::RecordFormatter<Equip, EquipFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("UUID", &Equip::UUID), Net::Field("ItemID", &Equip::ItemID),
                        Net::Field("ItemType", &Equip::ItemType), Net::Field("Level", &Equip::Level),
                        Net::Field("Durability", &Equip::Durability), Net::Field("NDur", &Equip::NDur),
                        Net::Field("Rare", &Equip::Rare), Net::Field("GainTime", &Equip::GainTime),
                        Net::Field("EditTime", &Equip::EditTime), Net::Field("Count", &Equip::Count),
                        Net::Field("Mods", &Equip::Mods), Net::Field("StrLV", &Equip::StrLV),
                        Net::Field("Affix", &Equip::Affix), Net::Field("Lineage", &Equip::Lineage),
                        Net::Field("MainCount", &Equip::MainCount), Net::Field("MainType", &Equip::MainType),
                        Net::Field("SubType", &Equip::SubType), Net::Field("Embed", &Equip::Embed));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Equip, Tanglow::Common::EquipFormatter>;
