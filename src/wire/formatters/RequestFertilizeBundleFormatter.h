#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestFertilizeBundle.h"

namespace Tanglow::Common {

class RequestFertilizeBundleFormatter final
    : public Net::RecordFormatter<RequestFertilizeBundle, RequestFertilizeBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Index", &RequestFertilizeBundle::Indexs),
                                       Net::Field("UUID", &RequestFertilizeBundle::UUID),
                                       Net::Field("Size", &RequestFertilizeBundle::Size)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestFertilizeBundle,
                                                    Tanglow::Common::RequestFertilizeBundleFormatter>;
