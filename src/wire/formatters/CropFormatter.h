#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Crop.h"

namespace Tanglow::Common {

class CropFormatter final : public Net::RecordFormatter<Crop, CropFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("Index", &Crop::Index), Net::Field("ItemID", &Crop::ItemID),
                        Net::Field("Start", &Crop::Start), Net::Field("End", &Crop::End),
                        Net::Field("Status", &Crop::Status));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Crop, Tanglow::Common::CropFormatter>;
