#include "wire/formatters/ResponeChangeServerBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeChangeServerBundle,
                                             Tanglow::Common::ResponeChangeServerBundleFormatter>;
