#include "wire/formatters/RequestPetsListBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPetsListBundle,
                                             Tanglow::Common::RequestPetsListBundleFormatter>;
