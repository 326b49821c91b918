#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestPlayerBundle.h"

namespace Tanglow::Common {

class RequestPlayerBundleFormatter final
    : public Net::RecordFormatter<RequestPlayerBundle, RequestPlayerBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPlayerBundle,
                                                    Tanglow::Common::RequestPlayerBundleFormatter>;
