#pragma once
#include <string>
#include <vector>

#include "combat/EnemyBattleInfo.h"
#include "combat/PetBattleInfo.h"

namespace Quorvale::Battle {

class BattleStory_BattleManager;

// What the scene may read of a battle, and nothing it could change.
class BattleView {
public:
    explicit BattleView(const BattleStory_BattleManager& battle) : battle_(&battle) {}

    const PetBattleInfo& pets() const;
    const EnemyBattleInfo& enemies() const;
    const EnemyBattleData* currentEnemy() const;
    int wave() const;
    int currentSort() const;
    float speedRate() const;
    bool isPlaying() const;
    bool isPause() const;
    bool isAuto() const;
    bool isCircling() const;
    const std::string& background() const;

private:
    const BattleStory_BattleManager* battle_;
};

}  // namespace Quorvale::Battle
