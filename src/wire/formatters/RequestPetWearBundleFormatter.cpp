#include "wire/formatters/RequestPetWearBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPetWearBundle,
                                             Tanglow::Common::RequestPetWearBundleFormatter>;
