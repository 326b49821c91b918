/*
 * Maps RequestStageBundle to three keys of its own followed by the shared bundle keys.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/RequestStageBundle.h"

namespace Tanglow::Common {

class RequestStageBundleFormatter final : public Net::RecordFormatter<RequestStageBundle, RequestStageBundleFormatter> {
public:
    // Table order is write order: Chapter, Section and nouse take indexes 0 to 2 and the shared
    // keys start at 3. nouse is sent like the others.
    static constexpr auto Members = std::tuple_cat(std::make_tuple(
        Net::Field("Chapter", &RequestStageBundle::Chapter),
        Net::Field("Section", &RequestStageBundle::Section),
        Net::Field("nouse", &RequestStageBundle::nouse)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestStageBundle, Tanglow::Common::RequestStageBundleFormatter>;
