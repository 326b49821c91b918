#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestLoginBundle.h"

namespace Tanglow::Common {

class RequestLoginBundleFormatter final
    : public Net::RecordFormatter<RequestLoginBundle, RequestLoginBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(
            Net::Field("Auth", &RequestLoginBundle::Auth), Net::Field("Device", &RequestLoginBundle::Device),
            Net::Field("DMod", &RequestLoginBundle::DeviceMode),
            Net::Field("DVer", &RequestLoginBundle::DeviceVer), Net::Field("Mail", &RequestLoginBundle::Mail),
            Net::Field("PW", &RequestLoginBundle::Password)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestLoginBundle,
                                                    Tanglow::Common::RequestLoginBundleFormatter>;
