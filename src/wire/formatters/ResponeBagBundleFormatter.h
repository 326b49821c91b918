#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeBagBundle.h"

namespace Tanglow::Common {

class ResponeBagBundleFormatter final
    : public Net::RecordFormatter<ResponeBagBundle, ResponeBagBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Props", &ResponeBagBundle::Props),
                                       Net::Field("Equip", &ResponeBagBundle::Equip)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeBagBundle,
                                                    Tanglow::Common::ResponeBagBundleFormatter>;
