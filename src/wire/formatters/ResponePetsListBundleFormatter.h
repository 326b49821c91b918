#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponePetsListBundle.h"

namespace Tanglow::Common {

class ResponePetsListBundleFormatter final
    : public Net::RecordFormatter<ResponePetsListBundle, ResponePetsListBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("List", &ResponePetsListBundle::List)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponePetsListBundle,
                                                    Tanglow::Common::ResponePetsListBundleFormatter>;
