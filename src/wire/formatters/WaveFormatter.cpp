#include "wire/formatters/WaveFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Wave, Tanglow::Common::WaveFormatter>;
