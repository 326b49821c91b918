#include "wire/formatters/EquipFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Equip, Tanglow::Common::EquipFormatter>;
