/*
 * Maps ResponeExpTable to its List key followed by the shared bundle keys.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/ResponeExpTable.h"

namespace Tanglow::Common {

class ResponeExpTableFormatter final : public Net::RecordFormatter<ResponeExpTable, ResponeExpTableFormatter> {
public:
    // A reply without List still reads successfully and leaves the member value-initialised, so
    // absence is not reported.
    static constexpr auto Members = std::tuple_cat(std::make_tuple(
        Net::Field("List", &ResponeExpTable::List)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeExpTable, Tanglow::Common::ResponeExpTableFormatter>;
