#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestUpdateBagBundle.h"

namespace Tanglow::Common {

class RequestUpdateBagBundleFormatter final
    : public Net::RecordFormatter<RequestUpdateBagBundle, RequestUpdateBagBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestUpdateBagBundle,
                                                    Tanglow::Common::RequestUpdateBagBundleFormatter>;
