#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeRejectBundle.h"

namespace Tanglow::Common {

class ResponeRejectBundleFormatter final
    : public Net::RecordFormatter<ResponeRejectBundle, ResponeRejectBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(
            Net::Field("Code", &ResponeRejectBundle::Code), Net::Field("Err", &ResponeRejectBundle::Error),
            Net::Field("Title", &ResponeRejectBundle::Title), Net::Field("Memo", &ResponeRejectBundle::Memo),
            Net::Field("Level", &ResponeRejectBundle::Level)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRejectBundle,
                                                    Tanglow::Common::ResponeRejectBundleFormatter>;
