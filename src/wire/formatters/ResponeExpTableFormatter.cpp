#include "wire/formatters/ResponeExpTableFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeExpTable,
                                             Tanglow::Common::ResponeExpTableFormatter>;
