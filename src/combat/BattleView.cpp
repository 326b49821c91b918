/*
 * Gives read access to the running battle by forwarding to battle_, which is used without a null
 * test and must outlive the view. The references lead to live data, so what they show changes as
 * the battle goes on.
 */
#include "combat/BattleView.h"

#include <algorithm>
#include <cstddef>

#include "combat/BattleStory_BattleManager.h"

namespace Quorvale::Battle {

const PetBattleInfo& BattleView::pets() const { return battle_->_petBattleInfo; }
const EnemyBattleInfo& BattleView::enemies() const { return battle_->_enemyBattleInfo; }
const EnemyBattleData* BattleView::currentEnemy() const { return battle_->CurrentEnemy(); }
int BattleView::wave() const { return battle_->Wave; }
int BattleView::currentSort() const { return battle_->CurrentSort; }
float BattleView::speedRate() const { return battle_->SpeedRate; }
bool BattleView::isPlaying() const { return battle_->IsPlaying; }
bool BattleView::isPause() const { return battle_->IsPause; }
bool BattleView::isAuto() const { return battle_->IsAuto; }
bool BattleView::isCircling() const { return battle_->_isCircling; }
const std::string& BattleView::background() const { return battle_->_battleBackground; }
const SkillEffectPlacement& BattleView::effects() const { return battle_->Effects(); }

// Collects the one-time skill effects, pets first and then enemies of all waves; lasting effects
// are not included. Handles are distinct within a side only: pets with 3, 5, 3 and enemies with 5,
// 7 give 3, 5, 5, 7.
std::vector<int32_t> BattleView::skillParticleEffects() const {
    std::vector<int32_t> out;
    auto addDistinct = [&out](const std::vector<int32_t>& list, size_t from) {
        for (int32_t h : list)
            if (std::find(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), h) == out.end())
                out.push_back(h);
    };
    for (const PetBattleData& card : battle_->_petBattleInfo._petBattleData)
        addDistinct(card.SkillEffectPS, 0);
    // Marks where the enemies' part begins, so their search for duplicates skips the pets'
    // handles.
    const size_t enemiesFrom = out.size();
    for (const auto& line : battle_->_enemyBattleInfo._enemyBattleData)
        for (const EnemyBattleData& enemy : line) addDistinct(enemy.SkillEffectPS, enemiesFrom);
    return out;
}

}  // namespace Quorvale::Battle
