#include "wire/formatters/RequestFarmActionBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestFarmActionBundle,
                                             Tanglow::Common::RequestFarmActionBundleFormatter>;
