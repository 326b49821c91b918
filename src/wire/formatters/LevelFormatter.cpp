#include "wire/formatters/LevelFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Level, Tanglow::Common::LevelFormatter>;
