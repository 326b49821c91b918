#include "wire/formatters/RequestFertilizeBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestFertilizeBundle,
                                             Tanglow::Common::RequestFertilizeBundleFormatter>;
