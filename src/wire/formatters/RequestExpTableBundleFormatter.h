#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestExpTableBundle.h"

namespace Tanglow::Common {

class RequestExpTableBundleFormatter final
    : public Net::RecordFormatter<RequestExpTableBundle, RequestExpTableBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestExpTableBundle,
                                                    Tanglow::Common::RequestExpTableBundleFormatter>;
