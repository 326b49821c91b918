#include "wire/formatters/RequestLogoutBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestLogoutBundle,
                                             Tanglow::Common::RequestLogoutBundleFormatter>;
