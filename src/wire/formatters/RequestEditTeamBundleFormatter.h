#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestEditTeamBundle.h"

namespace Tanglow::Common {

class RequestEditTeamBundleFormatter final
    : public Net::RecordFormatter<RequestEditTeamBundle, RequestEditTeamBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("Team", &RequestEditTeamBundle::Team)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestEditTeamBundle,
                                                    Tanglow::Common::RequestEditTeamBundleFormatter>;
