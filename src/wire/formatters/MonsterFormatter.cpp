#include "wire/formatters/MonsterFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Monster, Tanglow::Common::MonsterFormatter>;
