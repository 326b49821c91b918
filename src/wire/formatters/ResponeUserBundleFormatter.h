#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeUserBundle.h"

namespace Tanglow::Common {

class ResponeUserBundleFormatter final
    : public Net::RecordFormatter<ResponeUserBundle, ResponeUserBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("UserID", &ResponeUserBundle::UserID),
                                       Net::Field("Wallet", &ResponeUserBundle::Wallet),
                                       Net::Field("Referral", &ResponeUserBundle::Referral),
                                       Net::Field("Res", &ResponeUserBundle::Res),
                                       Net::Field("RegTime", &ResponeUserBundle::RegTime),
                                       Net::Field("TName", &ResponeUserBundle::TName)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeUserBundle,
                                                    Tanglow::Common::ResponeUserBundleFormatter>;
