#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestRegisterAccBundle.h"

namespace Tanglow::Common {

class RequestRegisterAccBundleFormatter final
    : public Net::RecordFormatter<RequestRegisterAccBundle, RequestRegisterAccBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Auth", &RequestRegisterAccBundle::Auth),
                                       Net::Field("Device", &RequestRegisterAccBundle::Device),
                                       Net::Field("DMod", &RequestRegisterAccBundle::DeviceMode),
                                       Net::Field("DVer", &RequestRegisterAccBundle::DeviceVersion),
                                       Net::Field("Mail", &RequestRegisterAccBundle::Mail),
                                       Net::Field("PW", &RequestRegisterAccBundle::Password),
                                       Net::Field("Referral", &RequestRegisterAccBundle::Referral),
                                       Net::Field("TName", &RequestRegisterAccBundle::TName)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestRegisterAccBundle,
                                                    Tanglow::Common::RequestRegisterAccBundleFormatter>;
