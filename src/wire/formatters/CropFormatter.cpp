#include "wire/formatters/CropFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Crop, Tanglow::Common::CropFormatter>;
