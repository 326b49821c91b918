#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestLogoutBundle.h"

namespace Tanglow::Common {

class RequestLogoutBundleFormatter final
    : public Net::RecordFormatter<RequestLogoutBundle, RequestLogoutBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestLogoutBundle,
                                                    Tanglow::Common::RequestLogoutBundleFormatter>;
