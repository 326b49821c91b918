#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/Waves.h"
#include "data/tables/IDataBase.h"

// A stage of the older stage battle. An empty NID means the stage is not open.
class DataBaseStage : public Quorvale::IDataBase {
public:
    int32_t chapter = -1;
    int32_t section = -1;
    std::vector<::Waves> Waves;
    std::string Title;
    std::vector<bool> Stars;
    std::string NID;
    std::string Type;
    int16_t Deplete = 0;
    std::vector<std::string> Achieve;

    // Empties Waves and appends value new waves (none for 0 or less).
    void SetWaveCount(int32_t value);

    static constexpr auto JsonFields() {
        using R = DataBaseStage;
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(engine::Field("chapter", &R::chapter), engine::Field("section", &R::section),
                               engine::Field("Waves", &R::Waves), engine::Field("Title", &R::Title),
                               engine::Field("Stars", &R::Stars), engine::Field("NID", &R::NID),
                               engine::Field("Type", &R::Type), engine::Field("Deplete", &R::Deplete),
                               engine::Field("Achieve", &R::Achieve)));
    }
};
