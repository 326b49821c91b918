#include "wire/formatters/ResponeResultBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeResultBundle,
                                             Tanglow::Common::ResponeResultBundleFormatter>;
