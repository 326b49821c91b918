/*
 * Maps RequestPetsListBundle to the shared bundle keys alone.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/RequestPetsListBundle.h"

namespace Tanglow::Common {

class RequestPetsListBundleFormatter final : public Net::RecordFormatter<RequestPetsListBundle, RequestPetsListBundleFormatter> {
public:
    // A member added to the record stays off the wire until this table names it.
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPetsListBundle, Tanglow::Common::RequestPetsListBundleFormatter>;
