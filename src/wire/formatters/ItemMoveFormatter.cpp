#include "wire/formatters/ItemMoveFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ItemMove, Tanglow::Common::ItemMoveFormatter>;
