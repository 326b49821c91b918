#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestSellItemsBundle.h"

namespace Tanglow::Common {

class RequestSellItemsBundleFormatter final
    : public Net::RecordFormatter<RequestSellItemsBundle, RequestSellItemsBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Action", &RequestSellItemsBundle::Action),
                                       Net::Field("Props", &RequestSellItemsBundle::props),
                                       Net::Field("Equip", &RequestSellItemsBundle::Equip)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestSellItemsBundle,
                                                    Tanglow::Common::RequestSellItemsBundleFormatter>;
