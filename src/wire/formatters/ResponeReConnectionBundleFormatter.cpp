#include "wire/formatters/ResponeReConnectionBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<ResponeReConnectionBundle, ResponeReConnectionBundleFormatter>;
