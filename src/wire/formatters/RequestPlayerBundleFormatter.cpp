#include "wire/formatters/RequestPlayerBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPlayerBundle,
                                             Tanglow::Common::RequestPlayerBundleFormatter>;
