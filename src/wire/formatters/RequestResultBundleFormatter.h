#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestResultBundle.h"

namespace Tanglow::Common {

class RequestResultBundleFormatter final
    : public Net::RecordFormatter<RequestResultBundle, RequestResultBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Chapter", &RequestResultBundle::Chapter),
                                       Net::Field("Section", &RequestResultBundle::Section),
                                       Net::Field("Action", &RequestResultBundle::Action),
                                       Net::Field("Star", &RequestResultBundle::Star)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestResultBundle,
                                                    Tanglow::Common::RequestResultBundleFormatter>;
