#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestNPCIntroBundle.h"

namespace Tanglow::Common {

class RequestNPCIntroBundleFormatter final
    : public Net::RecordFormatter<RequestNPCIntroBundle, RequestNPCIntroBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestNPCIntroBundle,
                                                    Tanglow::Common::RequestNPCIntroBundleFormatter>;
