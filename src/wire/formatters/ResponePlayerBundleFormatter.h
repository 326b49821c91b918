#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponePlayerBundle.h"

namespace Tanglow::Common {

class ResponePlayerBundleFormatter final
    : public Net::RecordFormatter<ResponePlayerBundle, ResponePlayerBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(
            Net::Field("UserID", &ResponePlayerBundle::UserID),
            Net::Field("RoleID", &ResponePlayerBundle::RoleID), Net::Field("RID", &ResponePlayerBundle::RID),
            Net::Field("Level", &ResponePlayerBundle::Level), Net::Field("Name", &ResponePlayerBundle::Name),
            Net::Field("Coin", &ResponePlayerBundle::Coin),
            Net::Field("GCoin", &ResponePlayerBundle::GoldCoin),
            Net::Field("BagSize", &ResponePlayerBundle::BagSize),
            Net::Field("PetSize", &ResponePlayerBundle::PetSize),
            Net::Field("FarmSize", &ResponePlayerBundle::FarmSize),
            Net::Field("Fatigue", &ResponePlayerBundle::Fatigue),
            Net::Field("Wallet", &ResponePlayerBundle::Wallet),
            Net::Field("Team", &ResponePlayerBundle::Team), Net::Field("Exp", &ResponePlayerBundle::Exp)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponePlayerBundle,
                                                    Tanglow::Common::ResponePlayerBundleFormatter>;
