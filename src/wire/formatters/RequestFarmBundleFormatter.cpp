#include "wire/formatters/RequestFarmBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestFarmBundle,
                                             Tanglow::Common::RequestFarmBundleFormatter>;
