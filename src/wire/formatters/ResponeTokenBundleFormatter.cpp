#include "wire/formatters/ResponeTokenBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeTokenBundle,
                                             Tanglow::Common::ResponeTokenBundleFormatter>;
