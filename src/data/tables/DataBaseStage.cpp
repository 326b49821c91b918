#include "data/tables/DataBaseStage.h"

// Earlier waves are discarded, not kept: SetWaveCount(3) always leaves three fresh ones.
void DataBaseStage::SetWaveCount(int32_t value) {
    Waves.clear();
    for (int32_t i = 0; i < value; ++i) Waves.emplace_back();
}
