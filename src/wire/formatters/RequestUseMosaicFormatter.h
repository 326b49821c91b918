#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestUseMosaic.h"

namespace Tanglow::Common {

class RequestUseMosaicFormatter final
    : public Net::RecordFormatter<RequestUseMosaic, RequestUseMosaicFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("UUID", &RequestUseMosaic::UUID),
                                       Net::Field("ItemID", &RequestUseMosaic::ItemID)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestUseMosaic,
                                                    Tanglow::Common::RequestUseMosaicFormatter>;
