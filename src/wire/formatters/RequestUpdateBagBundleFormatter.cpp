#include "wire/formatters/RequestUpdateBagBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestUpdateBagBundle,
                                             Tanglow::Common::RequestUpdateBagBundleFormatter>;
