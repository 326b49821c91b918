#include "combat/BattleView.h"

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

}  // namespace Quorvale::Battle
