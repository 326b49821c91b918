/*
 * Maps RequestUseMosaic to its two own keys followed by the shared bundle keys.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/RequestUseMosaic.h"

namespace Tanglow::Common {

class RequestUseMosaicFormatter final : public Net::RecordFormatter<RequestUseMosaic, RequestUseMosaicFormatter> {
public:
    // The map header counts both parts, so the entry count is 2 plus the size of the shared table.
    static constexpr auto Members = std::tuple_cat(std::make_tuple(
        Net::Field("UUID", &RequestUseMosaic::UUID),
        Net::Field("ItemID", &RequestUseMosaic::ItemID)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestUseMosaic, Tanglow::Common::RequestUseMosaicFormatter>;
