#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/ResponeBagEditBundleFormatter.h"
#include "wire/records/ResponeResultBundle.h"

namespace Tanglow::Common {

class ResponeResultBundleFormatter final
    : public Net::RecordFormatter<ResponeResultBundle, ResponeResultBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Exp", &ResponeResultBundle::Exp)),
                       ResponeBagEditBundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeResultBundle,
                                                    Tanglow::Common::ResponeResultBundleFormatter>;
