#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeExpTable.h"

namespace Tanglow::Common {

class ResponeExpTableFormatter final
    : public Net::RecordFormatter<ResponeExpTable, ResponeExpTableFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("List", &ResponeExpTable::List)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeExpTable,
                                                    Tanglow::Common::ResponeExpTableFormatter>;
