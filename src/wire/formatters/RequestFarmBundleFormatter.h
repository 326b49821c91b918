#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestFarmBundle.h"

namespace Tanglow::Common {

class RequestFarmBundleFormatter final
    : public Net::RecordFormatter<RequestFarmBundle, RequestFarmBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("List", &RequestFarmBundle::List)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestFarmBundle,
                                                    Tanglow::Common::RequestFarmBundleFormatter>;
