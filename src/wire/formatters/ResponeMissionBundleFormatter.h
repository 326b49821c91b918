#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeMissionBundle.h"

namespace Tanglow::Common {

class ResponeMissionBundleFormatter final
    : public Net::RecordFormatter<ResponeMissionBundle, ResponeMissionBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("List", &ResponeMissionBundle::List)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeMissionBundle,
                                                    Tanglow::Common::ResponeMissionBundleFormatter>;
