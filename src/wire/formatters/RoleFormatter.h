#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Role.h"

namespace Tanglow::Common {

class RoleFormatter final : public Net::RecordFormatter<Role, RoleFormatter> {
public:
    static constexpr auto Members = std::make_tuple(
        Net::Field("RoleID", &Role::RoleID), Net::Field("RID", &Role::RID), Net::Field("Name", &Role::Name),
        Net::Field("Level", &Role::Level), Net::Field("Fatigue", &Role::Fatigue),
        Net::Field("Wallet", &Role::Wallet), Net::Field("Coin", &Role::Coin),
        Net::Field("GCoin", &Role::GoldCoin), Net::Field("LastLoginTime", &Role::LastLoginTime));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Role, Tanglow::Common::RoleFormatter>;
