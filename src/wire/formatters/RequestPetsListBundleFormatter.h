#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestPetsListBundle.h"

namespace Tanglow::Common {

class RequestPetsListBundleFormatter final
    : public Net::RecordFormatter<RequestPetsListBundle, RequestPetsListBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPetsListBundle,
                                                    Tanglow::Common::RequestPetsListBundleFormatter>;
