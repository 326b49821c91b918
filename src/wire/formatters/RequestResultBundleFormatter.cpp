#include "wire/formatters/RequestResultBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestResultBundle,
                                             Tanglow::Common::RequestResultBundleFormatter>;
