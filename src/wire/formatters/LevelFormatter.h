#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Level.h"

namespace Tanglow::Common {

class LevelFormatter final : public Net::RecordFormatter<Level, LevelFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("Level", &Level::level), Net::Field("Exp", &Level::needExp));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Level, Tanglow::Common::LevelFormatter>;
