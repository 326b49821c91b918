/*
 * Drives the battle from wave to wave. EnemyWaveAction is the main loop: it sets up a wave, then
 * watches the front enemy's HP each frame and hands over to EnemyChange or WaveClear when it
 * falls. Wave and CurrentSort name that front enemy and are shared with the rest of the manager,
 * so they move only at fixed points of these sequences. While a change runs, _isCircling is set
 * and the pet buttons are off. SetWave and FadeCover run as separate tasks whose handles are kept,
 * so that a newer one can replace an older.
 */
#include <algorithm>

#include "combat/BattleStory_BattleManager.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"

namespace Quorvale::Battle {

// ---- waves

void BattleStory_BattleManager::RestartSetWave() {
    // SetWave waits before it writes the icon and name. One still waiting for the previous enemy
    // must be stopped, or it could write after the new one.
    if (scheduler_.IsRunning(SetWaveIEnum)) scheduler_.Stop(SetWaveIEnum);
    SetWaveIEnum = scheduler_.Start(SetWave(Wave, CurrentSort));
}

// Runs for the whole battle and ends on victory or defeat. The outer loop turns once per wave;
// WaveClear has already advanced Wave when it comes round again.
engine::Task BattleStory_BattleManager::EnemyWaveAction() {
    scheduler_.Start(EnemyAttackAction());
    // A cooldown restored from the episode has no action of its own to release it.
    for (const PetBattleData& card : _petBattleInfo._petBattleData) {
        if (card.IsCD_Normal && !card.IsDead) scheduler_.Start(ReleaseRestoredPet(card.slot));
    }
    Wave = 0;
    for (;;) {
        co_await WaveSetUp();
        while (HasWave) {
            while (IsPause) co_await engine::NextFrame{};
            // Looked up anew each frame, since EnemyChange moves CurrentSort.
            const EnemyBattleData* enemy = CurrentEnemy();
            const int lineSize =
                static_cast<int>(_enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)].size());
            const bool last = CurrentSort + 1 >= lineSize;
            // Tested before the pets' defeat: if the last enemy of the last wave and the last pet
            // are down in the same frame, the battle counts as won.
            if (enemy->HP == 0 && last) {
                engine::Log::Info("【當前波次-全數敵人陣亡】");
                bool ended = false;
                co_await WaveClear(&ended);
                if (ended) co_return;
                break;
            }
            if (AllPetsDown()) {
                co_await BattleWait(kLossDelay);
                IsPlaying = false;
                BattleResult(false);
                co_return;
            }
            if (enemy->HP == 0) {
                engine::Log::Info("【當前波次順位-敵人已陣亡】");
                co_await EnemyChange();
            }
            // Without this wait the loop would never give the frame back to the other tasks.
            co_await engine::NextFrame{};
        }
    }
}

// Readies the line at Wave, which must already be a valid index. Pets are released last, once the
// front enemy and the pictures are in place.
engine::Task BattleStory_BattleManager::WaveSetUp() {
    while (IsPause) co_await engine::NextFrame{};
    ResetCircleImgChg();
    for (size_t k = 0; k < EnemyBattleInfo::kDisplaySlots; ++k)
        PlayAnim(BattleEvent::Side::Enemy, static_cast<int>(k), "EnemyUnitAnim", "Anim_EnemyIdle");
    CurrentSort = 0;
    auto& pictures = _enemyBattleInfo.SpriteRd;
    // Emptied first, so a shorter line or an enemy without a table row does not keep a picture
    // from the wave before. The empty names are emitted too.
    for (std::string& p : pictures) p.clear();
    const auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)];
    for (size_t k = 0; k < line.size() && k < pictures.size(); ++k) {
        if (auto pet = tables_->GetPetsDataBaseByID(line[k].ID)) pictures[k] = pet->FullSprite;
    }
    for (size_t k = 0; k < pictures.size(); ++k)
        Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, static_cast<int32_t>(k), "SpriteRd",
              pictures[k], 0});
    RestartSetWave();
    HasWave = true;
    _isCircling = false;
    ReleasePets();
}

// Replaces a fallen front enemy by the next in line; the caller has checked that there is one.
// Statuses, buttons and IsDead are settled before the first wait, so other tasks never run between
// the start of the change and these marks.
engine::Task BattleStory_BattleManager::EnemyChange() {
    EnemyBattleData& enemy = *EnemyAt(Wave, CurrentSort);
    RemoveDeadEnemyDBuff(Wave, CurrentSort);
    _isCircling = true;
    SetAllPetButtons(false);
    enemy.IsDead = true;
    _atkcdEnemy = 0;
    _enemyBattleInfo.DoCDEmptyTween();
    co_await BattleWait(0.5f);
    PlayAnim(BattleEvent::Side::Enemy, 0, "EnemyUnitAnim", "Anim_EnemyDie");
    _enemyBattleInfo.DoEnemyIconAndTextFade(false);
    co_await ClipWait("Anim_EnemyShake", "EnemyUnitAnim");
    co_await ClipWait("Anim_EnemyDie", "EnemyUnitAnim");
    // A boss is announced before the circle turns, while CurrentSort still names the fallen enemy.
    if (const EnemyBattleData* next = EnemyAt(Wave, CurrentSort + 1); next != nullptr && next->Boss)
        co_await BossIntro();
    PlayAnim(BattleEvent::Side::None, -1, "EnemyCirShaAnim", "Anim_PetCircle");
    co_await ClipWait("Anim_PetCircle", "EnemyCirShaAnim");
    // Blanked before the turn, which carries slot 0 to the back: A, B, C becomes empty, B, C and
    // then B, C, empty.
    _enemyBattleInfo.SpriteRd[0].clear();
    Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, 0, "SpriteRd", {}, 0});
    DoCircleImgChg();
    PlayAnim(BattleEvent::Side::None, -1, "EnemyCirShaAnim", "Anim_Petidle");
    _enemyBattleInfo.PowerValue = kEnemyPoolAfterChange;
    _enemyBattleInfo.DoCDEmptyTween();
    // Must come before RestartSetWave, which reads CurrentSort to choose the enemy to show.
    ++CurrentSort;
    RestartSetWave();
    ReleasePets();
    _isCircling = false;
}

// Closes a wave and either ends the battle or moves on to the next. The result goes through ended,
// which is written only on victory, so the caller must set it to false and keep it alive during
// the wait.
engine::Task BattleStory_BattleManager::WaveClear(bool* ended) {
    EnemyBattleData& enemy = *EnemyAt(Wave, CurrentSort);
    RemoveDeadEnemyDBuff(Wave);
    _isCircling = true;
    SetAllPetButtons(false);
    enemy.IsDead = true;
    _atkcdEnemy = 0;
    _enemyBattleInfo.DoCDEmptyTween();
    co_await BattleWait(0.25f);
    PlayAnim(BattleEvent::Side::Enemy, 0, "EnemyUnitAnim", "Anim_EnemyDie");
    _enemyBattleInfo.DoEnemyIconAndTextFade(false);
    co_await BattleWait(0.5f);
    co_await ClipWait("Anim_EnemyDie", "EnemyUnitAnim");
    if (scheduler_.IsRunning(coverTask_)) scheduler_.Stop(coverTask_);
    coverTask_ = scheduler_.Start(FadeCover(1));
    co_await BattleWait(1);
    _enemyBattleInfo.PowerValue = kEnemyPoolAfterChange;
    _enemyBattleInfo.DoCDEmptyTween();
    HasWave = false;
    // Wave counts from 0: with three waves, Wave 2 gives 3 >= 3 and the battle is won.
    if (Wave + 1 >= static_cast<int>(_enemyBattleInfo._enemyBattleData.size())) {
        IsPlaying = false;
        BattleResult(true);
        *ended = true;
        co_return;
    }
    // Floors and background change after the cover has been sent to black and before it is lifted.
    // Wave still names the old wave, hence the + 1.
    LayFloors(Wave + 1);
    _battleBackground = _enemyBattleInfo.Background[static_cast<size_t>(Wave + 1)];
    Emit(
        {BattleEvent::Kind::Picture, BattleEvent::Side::None, -1, "_battleBackground", _battleBackground, 0});
    if (scheduler_.IsRunning(coverTask_)) scheduler_.Stop(coverTask_);
    coverTask_ = scheduler_.Start(FadeCover(0));
    if (const EnemyBattleData* first = EnemyAt(Wave + 1, 0); first != nullptr && first->Boss)
        co_await BossIntro();
    // Both change without a wait between them, so no other task sees the new wave paired with the
    // old position.
    CurrentSort = 0;
    ++Wave;
    co_await engine::NextFrame{};
}

engine::Task BattleStory_BattleManager::FadeCover(float to) {
    // Real time: the speed-up does not shorten the cover.
    PetBattleInfo& info = _petBattleInfo;
    // The blocking flag switches at the start of the fade in both directions: on as darkening
    // begins, off as lifting begins.
    info.AllBlack_Blocks = to > 0;
    Emit({BattleEvent::Kind::Fade, BattleEvent::Side::None, -1, "AllBlack_CG",
          info.AllBlack_Blocks ? "block" : "", to});
    // Starts from the present value, so a fade that replaces a stopped one does not jump: from 0.6
    // to 0, halfway through gives 0.3.
    const float from = info.AllBlack_CG;
    float elapsed = 0;
    while (elapsed < kCoverFadeRealSeconds) {
        co_await engine::NextFrame{};
        elapsed += dt_;
        float k = std::min(elapsed / kCoverFadeRealSeconds, 1.f);
        info.AllBlack_CG = from + (to - from) * k;
    }
    info.AllBlack_CG = to;
}

// Shows HP, wave count, icon and name of one enemy. The wave is displayed from 1, so _wave 0 reads
// "1".
engine::Task BattleStory_BattleManager::SetWave(int _wave, int _sort) {
    const EnemyBattleData* enemy = EnemyAt(_wave, _sort);
    if (enemy == nullptr) co_return;
    _newInfoList = tables_->GetPetsDataBaseByID(enemy->ID);
    _enemyBattleInfo.DoHpValueTween(_wave, _sort, false, -1);
    _enemyBattleInfo.WaveText = std::to_string(_wave + 1);
    _enemyBattleInfo.WaveMAXText = std::to_string(_enemyBattleInfo._enemyBattleData.size());
    Emit({BattleEvent::Kind::Text, BattleEvent::Side::Enemy, -1, "WaveText", _enemyBattleInfo.WaveText, 0});
    Emit({BattleEvent::Kind::Text, BattleEvent::Side::Enemy, -1, "WaveMAXText", _enemyBattleInfo.WaveMAXText,
          0});
    _enemyBattleInfo.DoCDEmptyTween();
    co_await BattleWait(0.25f);
    // Fetched again instead of keeping a pointer across the wait.
    enemy = EnemyAt(_wave, _sort);
    _enemyBattleInfo.EnemyIcon = enemy->Boss ? 1 : 0;
    Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, -1, "EnemyIcon",
          enemy->Boss ? "NormalOrBossSprite_1" : "NormalOrBossSprite_0", 0});
    std::string name;
    // The text lookup by Name_0 goes first, and the table's own Name stands in when it gives
    // nothing. Without a table row the name is empty.
    if (_newInfoList) {
        if (text_) name = text_(_newInfoList->Name_0);
        if (name.empty()) name = _newInfoList->Name;
    }
    _enemyBattleInfo.EnemyNameText = name;
    Emit({BattleEvent::Kind::Text, BattleEvent::Side::Enemy, -1, "EnemyNameText", name, 0});
    _enemyBattleInfo.DoEnemyIconAndTextFade(true);
}

// Turns pictures and floors one slot to the left together, so each enemy stays on its floor, then
// emits every slot because all of them moved.
void BattleStory_BattleManager::DoCircleImgChg() {
    auto turn = [](std::vector<std::string>& slots) {
        if (!slots.empty()) std::rotate(slots.begin(), slots.begin() + 1, slots.end());
    };
    turn(_enemyBattleInfo.SpriteRd);
    turn(_enemyBattleInfo.Floor);
    for (size_t k = 0; k < _enemyBattleInfo.SpriteRd.size(); ++k)
        Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, static_cast<int32_t>(k), "SpriteRd",
              _enemyBattleInfo.SpriteRd[k], 0});
    for (size_t k = 0; k < _enemyBattleInfo.Floor.size(); ++k)
        Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, static_cast<int32_t>(k), "Floor",
              _enemyBattleInfo.Floor[k], 0});
    // The skill and hit anchors follow; re-parenting them is the scene's.
    Emit({BattleEvent::Kind::Anchors, BattleEvent::Side::Enemy, -1, "DoCircleImgChg", {}, 0});
    for (size_t k = 0; k < EnemyBattleInfo::kDisplaySlots; ++k)
        PlayAnim(BattleEvent::Side::Enemy, static_cast<int>(k), "EnemyUnitAnim", "Anim_EnemyIdle");
}

void BattleStory_BattleManager::ResetCircleImgChg() {
    Emit({BattleEvent::Kind::Anchors, BattleEvent::Side::Enemy, -1, "ResetCircleImgChg", {}, 0});
}

}  // namespace Quorvale::Battle
