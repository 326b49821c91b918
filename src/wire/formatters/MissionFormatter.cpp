#include "wire/formatters/MissionFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Mission, Tanglow::Common::MissionFormatter>;
