#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeEditTeamBundle.h"

namespace Tanglow::Common {

class ResponeEditTeamBundleFormatter final
    : public Net::RecordFormatter<ResponeEditTeamBundle, ResponeEditTeamBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("Team", &ResponeEditTeamBundle::Team)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeEditTeamBundle,
                                                    Tanglow::Common::ResponeEditTeamBundleFormatter>;
