#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/EnemyBattleInfo.h"
#include "combat/PetBattleInfo.h"
#include "combat/SkillEffectPlacement.h"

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
    // The placed effect copies, by handle.
    const SkillEffectPlacement& effects() const;
    // What a "SkillParticles" speed event speeds: each distinct copy of the pets' effect lists,
    // then each distinct copy of the enemies' (a copy on both lists is listed, and sped, twice).
    // Lasting effects are not listed.
    std::vector<int32_t> skillParticleEffects() const;

private:
    const BattleStory_BattleManager* battle_;
};

}  // namespace Quorvale::Battle
