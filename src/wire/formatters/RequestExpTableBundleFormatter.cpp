#include "wire/formatters/RequestExpTableBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestExpTableBundle,
                                             Tanglow::Common::RequestExpTableBundleFormatter>;
