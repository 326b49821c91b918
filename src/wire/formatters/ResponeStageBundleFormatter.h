#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeStageBundle.h"

namespace Tanglow::Common {

class ResponeStageBundleFormatter final
    : public Net::RecordFormatter<ResponeStageBundle, ResponeStageBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(
            Net::Field("Chapter", &ResponeStageBundle::Chapter),
            Net::Field("Section", &ResponeStageBundle::Section),
            Net::Field("Type", &ResponeStageBundle::Type), Net::Field("Remark", &ResponeStageBundle::Remark),
            Net::Field("Level", &ResponeStageBundle::Level), Net::Field("FID", &ResponeStageBundle::FID),
            Net::Field("MID", &ResponeStageBundle::MID), Net::Field("MsType", &ResponeStageBundle::MsType),
            Net::Field("MfType", &ResponeStageBundle::MfType), Net::Field("Wave", &ResponeStageBundle::Wave),
            Net::Field("Achieve", &ResponeStageBundle::Achieve)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeStageBundle,
                                                    Tanglow::Common::ResponeStageBundleFormatter>;
