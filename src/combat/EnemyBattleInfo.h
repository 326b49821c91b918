#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "combat/EnemyBattleData.h"
#include "combat/Gauge.h"

namespace Quorvale::Battle {

class BattleEventSink;

// The enemy side: the waves, one background per wave, the shown enemy's gauges and the pool.
class EnemyBattleInfo {
public:
    static constexpr float kMaxPower = 10;

    static constexpr size_t kDisplaySlots = 4;

    std::vector<std::string> Floor;     // floor picture of each display slot
    std::vector<std::string> SpriteRd;  // enemy picture of each display slot
    Gauge EnemyHPFill;
    Gauge EnemyCDFill;
    std::string WaveText;
    std::string WaveMAXText;
    std::string EnemyNameText;
    int EnemyIcon = 0;  // picture of NormalOrBossSprite: 0 normal, 1 boss
    float IconAndTextAlpha = 0;
    float PowerValue = 0;
    std::vector<std::vector<EnemyBattleData>> _enemyBattleData;
    std::vector<std::string> Background;
    bool _rangeAtk = false;

    BattleEventSink* sink = nullptr;

    // Adds to the pool; above 10 gives 10, 0 or below gives 0.
    void DoPowerValue(float value);
    // Shows an enemy's last HP change; of several hits of one attack on several enemies only the
    // first moves the bar.
    void DoHpValueTween(int wave, int sort, bool isRangeAtk, int SortC);
    void DoCDEmptyTween();
    void DoEnemyIconAndTextFade(bool fadeIn);
};

}  // namespace Quorvale::Battle
