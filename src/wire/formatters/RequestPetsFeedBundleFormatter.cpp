#include "wire/formatters/RequestPetsFeedBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPetsFeedBundle,
                                             Tanglow::Common::RequestPetsFeedBundleFormatter>;
