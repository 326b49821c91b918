#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestStageBundle.h"

namespace Tanglow::Common {

class RequestStageBundleFormatter final
    : public Net::RecordFormatter<RequestStageBundle, RequestStageBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Chapter", &RequestStageBundle::Chapter),
                                       Net::Field("Section", &RequestStageBundle::Section),
                                       Net::Field("nouse", &RequestStageBundle::nouse)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestStageBundle,
                                                    Tanglow::Common::RequestStageBundleFormatter>;
