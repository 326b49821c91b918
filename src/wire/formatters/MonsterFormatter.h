#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Monster.h"

namespace Tanglow::Common {

class MonsterFormatter final : public Net::RecordFormatter<Monster, MonsterFormatter> {
public:
    static constexpr auto Members = std::make_tuple(
        Net::Field("UUID", &Monster::UUID), Net::Field("Level", &Monster::Level),
        Net::Field("MonsterID", &Monster::MonsterID), Net::Field("Index", &Monster::Index),
        Net::Field("Coin", &Monster::Coin), Net::Field("CoinPer", &Monster::CoinPer),
        Net::Field("Exp", &Monster::Exp), Net::Field("Spe", &Monster::Spe),
        Net::Field("SpePer", &Monster::SpePer), Net::Field("HP", &Monster::HP),
        Net::Field("Power", &Monster::Power), Net::Field("VarPower", &Monster::VarPower),
        Net::Field("Atk", &Monster::Atk), Net::Field("Def", &Monster::Def),
        Net::Field("Speed", &Monster::Speed), Net::Field("C", &Monster::C), Net::Field("UnC", &Monster::UnC),
        Net::Field("Recvr", &Monster::Recvr), Net::Field("CDamage", &Monster::CDamage),
        Net::Field("Combat", &Monster::Combat), Net::Field("Block", &Monster::Block),
        Net::Field("Agility", &Monster::Agility), Net::Field("MaxPower", &Monster::MaxPower));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Monster,
                                                    Tanglow::Common::MonsterFormatter>;
