#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeNPCIntroBundle.h"

namespace Tanglow::Common {

class ResponeNPCIntroBundleFormatter final
    : public Net::RecordFormatter<ResponeNPCIntroBundle, ResponeNPCIntroBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("List", &ResponeNPCIntroBundle::List)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeNPCIntroBundle,
                                                    Tanglow::Common::ResponeNPCIntroBundleFormatter>;
