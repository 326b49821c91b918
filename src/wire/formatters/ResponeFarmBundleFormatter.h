#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeFarmBundle.h"

namespace Tanglow::Common {

class ResponeFarmBundleFormatter final
    : public Net::RecordFormatter<ResponeFarmBundle, ResponeFarmBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("List", &ResponeFarmBundle::List)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeFarmBundle,
                                                    Tanglow::Common::ResponeFarmBundleFormatter>;
