#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/Pet.h"

namespace Tanglow::Common {

class PetFormatter final : public Net::RecordFormatter<Pet, PetFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(
            Net::Field("UUID", &Pet::UUID), Net::Field("PetID", &Pet::PetID),
            Net::Field("Level", &Pet::Level), Net::Field("Exp", &Pet::Exp),
            Net::Field("Intimacy", &Pet::Intimacy), Net::Field("Lineage", &Pet::Lineage),
            Net::Field("BodyType", &Pet::BodyType), Net::Field("Rare", &Pet::Rare),
            Net::Field("Personality", &Pet::Personality), Net::Field("AttrType", &Pet::AttrType),
            Net::Field("ScLV", &Pet::ScLV), Net::Field("Equip", &Pet::Equip), Net::Field("HP", &Pet::HP),
            Net::Field("Power", &Pet::Power), Net::Field("VarPower", &Pet::VarPower),
            Net::Field("Atk", &Pet::Atk), Net::Field("Def", &Pet::Def), Net::Field("Speed", &Pet::Speed),
            Net::Field("C", &Pet::C), Net::Field("UnC", &Pet::UnC), Net::Field("Recvr", &Pet::Recvr),
            Net::Field("CDamage", &Pet::CDamage), Net::Field("Block", &Pet::Block),
            Net::Field("Agility", &Pet::Agility), Net::Field("MaxPower", &Pet::MaxPower)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Pet, Tanglow::Common::PetFormatter>;
