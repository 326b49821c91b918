#include "wire/formatters/ItemEditsFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ItemEdits, Tanglow::Common::ItemEditsFormatter>;
