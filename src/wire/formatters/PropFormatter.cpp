#include "wire/formatters/PropFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Prop, Tanglow::Common::PropFormatter>;
