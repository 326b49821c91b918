#include "wire/formatters/DayFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Day, Tanglow::Common::DayFormatter>;
