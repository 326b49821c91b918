/*
 * Supplies the explicit instantiation that the header's extern template declaration relies on.
 */
#include "net/formatters/ResponeRegisterBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRegisterBundle, Tanglow::Common::ResponeRegisterBundleFormatter>;
