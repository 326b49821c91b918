#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestFarmActionBundle.h"

namespace Tanglow::Common {

class RequestFarmActionBundleFormatter final
    : public Net::RecordFormatter<RequestFarmActionBundle, RequestFarmActionBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Index", &RequestFarmActionBundle::Indexs),
                                       Net::Field("Action", &RequestFarmActionBundle::Action),
                                       Net::Field("Device", &RequestFarmActionBundle::Device)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestFarmActionBundle,
                                                    Tanglow::Common::RequestFarmActionBundleFormatter>;
