#include "wire/formatters/PetFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Pet, Tanglow::Common::PetFormatter>;
