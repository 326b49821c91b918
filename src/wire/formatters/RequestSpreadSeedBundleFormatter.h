#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestSpreadSeedBundle.h"

namespace Tanglow::Common {

class RequestSpreadSeedBundleFormatter final
    : public Net::RecordFormatter<RequestSpreadSeedBundle, RequestSpreadSeedBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Index", &RequestSpreadSeedBundle::Indexs),
                                       Net::Field("UUID", &RequestSpreadSeedBundle::UUID)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestSpreadSeedBundle,
                                                    Tanglow::Common::RequestSpreadSeedBundleFormatter>;
