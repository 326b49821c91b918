#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Mission.h"

namespace Tanglow::Common {

class MissionFormatter final : public Net::RecordFormatter<Mission, MissionFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("Chapter", &Mission::Chapter), Net::Field("Section", &Mission::Section),
                        Net::Field("Type", &Mission::Type), Net::Field("Title", &Mission::Title),
                        Net::Field("NID", &Mission::NID), Net::Field("Deplete", &Mission::Deplete),
                        Net::Field("Star", &Mission::Star));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Mission,
                                                    Tanglow::Common::MissionFormatter>;
