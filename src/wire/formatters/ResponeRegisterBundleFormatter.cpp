#include "wire/formatters/ResponeRegisterBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRegisterBundle,
                                             Tanglow::Common::ResponeRegisterBundleFormatter>;
