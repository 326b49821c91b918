#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeBagEditBundle.h"

namespace Tanglow::Common {

class ResponeBagEditBundleFormatter final
    : public Net::RecordFormatter<ResponeBagEditBundle, ResponeBagEditBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Coin", &ResponeBagEditBundle::Coin),
                                       Net::Field("Props", &ResponeBagEditBundle::Props),
                                       Net::Field("Equip", &ResponeBagEditBundle::Equip)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeBagEditBundle,
                                                    Tanglow::Common::ResponeBagEditBundleFormatter>;
