/*
 * Maps RequestPlayerBundle to the shared bundle keys alone.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/RequestPlayerBundle.h"

namespace Tanglow::Common {

class RequestPlayerBundleFormatter final : public Net::RecordFormatter<RequestPlayerBundle, RequestPlayerBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

// Stops including sources from instantiating the template implicitly, so one source must define it
// explicitly.
extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPlayerBundle, Tanglow::Common::RequestPlayerBundleFormatter>;
