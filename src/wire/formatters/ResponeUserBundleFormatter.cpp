#include "wire/formatters/ResponeUserBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeUserBundle,
                                             Tanglow::Common::ResponeUserBundleFormatter>;
