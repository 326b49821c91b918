/*
 * Maps RequestExpTableBundle to the shared bundle keys alone.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/RequestExpTableBundle.h"

namespace Tanglow::Common {

class RequestExpTableBundleFormatter final : public Net::RecordFormatter<RequestExpTableBundle, RequestExpTableBundleFormatter> {
public:
    // The shared member pointers apply only while the record has the bundle's member class as a
    // base.
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestExpTableBundle, Tanglow::Common::RequestExpTableBundleFormatter>;
