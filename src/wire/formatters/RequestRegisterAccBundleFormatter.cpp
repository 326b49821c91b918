#include "wire/formatters/RequestRegisterAccBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestRegisterAccBundle,
                                             Tanglow::Common::RequestRegisterAccBundleFormatter>;
