#include "wire/formatters/RequestEnterWorldBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestEnterWorldBundle,
                                             Tanglow::Common::RequestEnterWorldBundleFormatter>;
