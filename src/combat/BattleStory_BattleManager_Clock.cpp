/*
 * Drives the battle from the time step its caller hands in. Advance limits the step, moves the
 * clock, applies the commands that Post has gathered, and then lets the scheduler resume the
 * tasks. StartBattleIE sets the stage and raises IsPlaying before it starts CDandPowerCount, whose
 * Tick runs down cooldowns, refills power and updates the skill buttons while the battle is
 * neither paused nor circling. Timed waits and Tick both measure time as dt_ times SpeedRate, so a
 * change of speed reaches them together. BattleResult ends the battle with one event that carries
 * a snapshot of both sides.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "combat/BattleStory_BattleManager.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"

namespace Quorvale::Battle {

// ---- commands and the clock

bool BattleStory_BattleManager::Post(BattleCommand command) {
    // A full queue refuses the new command and keeps the older ones in order; the caller learns of
    // it from the false result.
    if (commands_.size() >= kMaxQueuedCommands) {
        engine::Log::Warning("BattleStory_BattleManager.Post Failed!: more than " +
                             std::to_string(kMaxQueuedCommands) + " commands wait for the next step");
        return false;
    }
    commands_.push_back(command);
    return true;
}

void BattleStory_BattleManager::Apply(const BattleCommand& c) {
    // The slot comes from the command unchecked, so a bad one becomes null here and the tap is
    // dropped.
    auto card = [&]() -> PetBattleData* {
        auto& cards = _petBattleInfo._petBattleData;
        if (c.slot < 0 || c.slot >= static_cast<int>(cards.size())) return nullptr;
        return &cards[static_cast<size_t>(c.slot)];
    };
    switch (c.kind) {
        case BattleCommand::Kind::Start:
            StartBattle();
            break;
        case BattleCommand::Kind::Pause:
            PauseBattle();
            break;
        case BattleCommand::Kind::Auto:
            AutoBattle();
            break;
        case BattleCommand::Kind::SpeedUp:
            SpeedUpBattle();
            break;
        case BattleCommand::Kind::TapIcon: {
            // A held button takes no tap.
            PetBattleData* pet = card();
            // The buttons are tested when the command is applied, not when it was posted, so a tap
            // on a button that has since been switched off does nothing.
            if (pet == nullptr || !pet->PetIconBtn || pet->IsCD_Normal || _isCircling) break;
            if (playerAttackAction) playerAttackAction(c.slot);
            break;
        }
        case BattleCommand::Kind::TapSkill: {
            PetBattleData* pet = card();
            if (pet == nullptr || !pet->SkillBtn || pet->IsCD_Normal || _isCircling) break;
            // A tap without enough power is dropped. The fallback to a plain attack in
            // PlayerSkillIE covers power that was spent while the skill stood in the queue.
            if (_petBattleInfo.PowerValue < static_cast<float>(pet->SkillCost)) break;
            if (playerSkillAction) playerSkillAction(pet->IDSkill, c.slot);
            break;
        }
    }
}

void BattleStory_BattleManager::Advance(float dt) {
    // NaN has to be caught here, since std::min below would hand it on and it would then spread
    // into the cooldowns and power.
    if (!std::isfinite(dt) || dt < 0) {
        engine::Log::Warning("BattleStory_BattleManager.Advance: a step of " + std::to_string(dt) +
                             " s is taken as 0");
        dt = 0;
    }
    // After a long stall the battle moves on by at most kMaxStepSeconds; the rest of the time is
    // dropped, not caught up later.
    dt = std::min(dt, kMaxStepSeconds);
    ++frame_;
    // Whole nanoseconds: the clock's own rounding to microseconds would drift from battle time.
    realNs_ += std::llround(static_cast<double>(dt) * 1e9);
    dt_ = dt;
    // The clock and dt_ are set before commands and tasks run, so both work with this frame's
    // time.
    scheduler_.SetTime(frame_, realNs_, realNs_);
    std::vector<BattleCommand> batch;
    // Swapping leaves commands_ empty, so a command posted while the batch is applied waits for
    // the next step and cannot disturb the loop over the batch.
    batch.swap(commands_);
    for (const BattleCommand& c : batch) Apply(c);
    scheduler_.RunFramePhase();
    scheduler_.RunEndOfFrame();
}

float BattleStory_BattleManager::GetAnimatorPlayTime(std::string_view animatorName, std::string_view animator,
                                                     bool ignoreSpdRate) const {
    std::optional<float> length = clips_.Length(animator, animatorName);
    // An unknown clip counts as 0 seconds, which AnimatorPlayTimeCount treats as already over.
    if (!length) return 0;
    return *length / (ignoreSpdRate ? 1.f : SpeedRate);
}

engine::Task BattleStory_BattleManager::AnimatorPlayTimeCount(float time, std::function<void()> callback) {
    // Written as a negated test so that NaN ends the wait too; with time <= 0 it would count for
    // ever.
    if (!(time > 0)) {
        callback();
        co_return;
    }
    for (;;) {
        // The frame comes first, so the one in which the count starts takes nothing off. With 0.25
        // s to wait, steps of 0.05 s and SpeedRate 2, each frame takes 0.1 and the callback runs
        // in the third. IsPause is not looked at, which is why the attack tasks test it themselves
        // after a wait.
        co_await engine::NextFrame{};
        time -= dt_ * SpeedRate;
        if (!(time > 0)) {
            callback();
            co_return;
        }
    }
}

engine::Task BattleStory_BattleManager::BattleWait(float t) {
    // Awaiting the timer itself, not polling its flag, ends the wait in the frame it runs out.
    struct StopTimer {
        engine::TaskScheduler* scheduler;
        engine::TaskHandle timer;
        ~StopTimer() { scheduler->Stop(timer); }
    };
    // The timer is a task of its own and would not end with the one waiting on it. The guard lives
    // in this coroutine's frame, so destroying that frame in mid-wait stops the timer as well.
    StopTimer guard{&scheduler_, scheduler_.Start(AnimatorPlayTimeCount(t, [] {}))};
    co_await guard.timer;
}

engine::Task BattleStory_BattleManager::ClipWait(std::string animatorName, std::string animator) {
    co_await BattleWait(GetAnimatorPlayTime(animatorName, animator, false));
}

// ---- the start sequence, the tick, pause

void BattleStory_BattleManager::StartBattle() {
    // A second start would run a second CDandPowerCount, and cooldowns and power would move at
    // double pace.
    if (started_) {
        engine::Log::Warning("BattleStory_BattleManager.StartBattle: the battle has started already");
        return;
    }
    started_ = true;
    scheduler_.Start(StartBattleIE());
}

// This is a toggle: two Pause commands in one batch cancel out.
void BattleStory_BattleManager::PauseBattle() { IsPause = !IsPause; }

// Does not change IsPause itself; it calls the hook if one is set and asks for the popup.
void BattleStory_BattleManager::PopupPauseBattleFrame() {
    if (_PauseBattleEvent) _PauseBattleEvent();
    Emit({BattleEvent::Kind::Popup, BattleEvent::Side::None, -1, "PauseBattle", {}, 0});
}

// Null means nobody stands at Wave and CurrentSort; the attack tasks treat that like an enemy with
// no HP left.
const EnemyBattleData* BattleStory_BattleManager::CurrentEnemy() const {
    const auto& waves = _enemyBattleInfo._enemyBattleData;
    if (Wave < 0 || Wave >= static_cast<int>(waves.size())) return nullptr;
    const auto& line = waves[static_cast<size_t>(Wave)];
    if (CurrentSort < 0 || CurrentSort >= static_cast<int>(line.size())) return nullptr;
    return &line[static_cast<size_t>(CurrentSort)];
}

// Needs a valid wave with at least one enemy, since both are indexed unchecked. The last enemy's
// floor is repeated when sections outnumber enemies: two enemies and three sections use entries 0,
// 1, 1. A name not found in floorSprites_ leaves its section as it was.
void BattleStory_BattleManager::LayFloors(int wave) {
    const auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(wave)];
    size_t j = 0;
    for (size_t r = 0; r < _enemyBattleInfo.Floor.size(); ++r) {
        const std::string& name = line[j].Floor;
        if (std::find(floorSprites_.begin(), floorSprites_.end(), name) != floorSprites_.end()) {
            _enemyBattleInfo.Floor[r] = name;
            Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, static_cast<int32_t>(r), "Floor",
                  name, 0});
        }
        if (j + 1 < line.size()) ++j;
    }
}

engine::Task BattleStory_BattleManager::StartBattleIE() {
    // Wave 0 and Background[0] are read next without a range check, so setup has to be finished
    // first.
    co_await engine::WaitUntil([this] { return _isBattleInitialDone; });
    LayFloors(0);
    _battleBackground = _enemyBattleInfo.Background[0];
    Emit(
        {BattleEvent::Kind::Picture, BattleEvent::Side::None, -1, "_battleBackground", _battleBackground, 0});
    CombatLevelData* row = tables_->GetCombatLevelData(episode_JsonBundle.Chapter, episode_JsonBundle.Level);
    if (row != nullptr && !row->BattleMusic.empty())
        Emit({BattleEvent::Kind::Sound, BattleEvent::Side::None, -1, "Music", row->BattleMusic, 1});
    else
        Emit({BattleEvent::Kind::Sound, BattleEvent::Side::None, -1, "Music", "2", 1});
    Emit({BattleEvent::Kind::AnimTrigger, BattleEvent::Side::None, -1, "BattleStartAnim", "PlayDoorOpen", 0});
    co_await ClipWait("Anim_DoorOpen", "BattleStartAnim");
    if (const EnemyBattleData* first = CurrentEnemy(); first != nullptr && first->Boss) co_await BossIntro();
    // Must be true before the tick task runs, which ends at once otherwise. The attack tasks
    // refuse to act until then as well, so the opening and the boss intro play undisturbed.
    IsPlaying = true;
    scheduler_.Start(CDandPowerCount());
    scheduler_.Start(EnemyWaveAction());
}

engine::Task BattleStory_BattleManager::BossIntro() {
    Emit({BattleEvent::Kind::Sound, BattleEvent::Side::None, -1, "SoundEffect", "3", 0});
    Emit({BattleEvent::Kind::AnimTrigger, BattleEvent::Side::None, -1, "BattleStartAnim", "PlayBoss", 0});
    co_await ClipWait("Anim_Boss", "BattleStartAnim");
}

engine::Task BattleStory_BattleManager::CDandPowerCount() {
    PerSecEnergy = kPerSecEnergy;
    // Tick indexes both lists by card, so they need the same length as the card list. A 0 in
    // _atkcdPet means that no full cooldown length has been noted yet.
    _atkcdPet.assign(_petBattleInfo._petBattleData.size(), 0.f);
    sleptPet_.assign(_petBattleInfo._petBattleData.size(), 0.f);
    for (;;) {
        if (!IsPlaying) co_return;
        while (IsPause) co_await engine::NextFrame{};
        while (_isCircling) co_await engine::NextFrame{};
        // Uses the step of the frame in which the waits end, so time spent paused or circling is
        // not made up.
        Tick(dt_);
        co_await engine::NextFrame{};
    }
}

void BattleStory_BattleManager::Tick(float dt) {
    const float S = SpeedRate;
    auto& cards = _petBattleInfo._petBattleData;
    for (size_t i = 0; i < cards.size(); ++i) {
        PetBattleData& pet = cards[i];
        // A cooldown can end slightly below zero and is set to 0 one tick later, so tasks that
        // wait for it test for <= 0.
        if (pet.ATKCD <= 0) {
            pet.ATKCD = 0;
            continue;
        }
        if (_atkcdPet[i] == 0 || _isPlayerCDChange) {
            _isPlayerCDChange = false;
            _atkcdPet[i] = pet.ATKCD;
        }
        // The icon empties in proportion to the noted length. With 2 s in _atkcdPet, a step of
        // 0.05 s and SpeedRate 2, ATKCD loses 0.1 and the icon 0.05, so both run out after 20
        // steps.
        pet.ATKCD -= dt * S;
        pet.IconCoolDownImg.Add(-(dt / _atkcdPet[i] * S));
    }
    // A sleeper misses a turn per attack interval, each using a round, so that sleep runs out
    // even where nothing hits.
    for (size_t i = 0; i < cards.size(); ++i) {
        PetBattleData& pet = cards[i];
        if (pet.IsDead || !pet.IsAsleep()) {
            sleptPet_[i] = 0;
            continue;
        }
        sleptPet_[i] += dt * S;
        if (sleptPet_[i] < CalculateASPD(pet.SPD)) continue;
        // Starts again from zero without carrying the excess over. With an interval of 2 s, about
        // 5 s of sleep uses two rounds, and waking discards the remainder.
        sleptPet_[i] = 0;
        pet.UseSleepRound();
    }
    auto& waves = _enemyBattleInfo._enemyBattleData;
    EnemyBattleData* enemy = nullptr;
    if (Wave >= 0 && Wave < static_cast<int>(waves.size()) && CurrentSort >= 0 &&
        CurrentSort < static_cast<int>(waves[static_cast<size_t>(Wave)].size()))
        enemy = &waves[static_cast<size_t>(Wave)][static_cast<size_t>(CurrentSort)];
    if (enemy != nullptr && !enemy->IsDead) {
        if (_atkcdEnemy == 0 || _isEnemyCDChange) {
            _isEnemyCDChange = false;
            _atkcdEnemy = CalculateASPD(enemy->SPD);
        }
        if (enemy->ATKCD > 0) {
            enemy->ATKCD -= dt * S;
            if (enemy->ATKCD <= 0) enemy->ATKCD = 0;
        }
        // This bar fills up towards the enemy's attack, while the pets' icons drain.
        if (_enemyBattleInfo.EnemyCDFill.fill() < 1) _enemyBattleInfo.EnemyCDFill.Add(dt / _atkcdEnemy * S);
    }
    // PowerValue gains 1 per PerSecEnergy seconds of battle time and the bar a tenth of that, so
    // the two agree only while kMaxPower is 10.
    if (_petBattleInfo.PetPowerFill.fill() < 1) _petBattleInfo.PetPowerFill.Add(dt * 0.1f / PerSecEnergy * S);
    if (_petBattleInfo.PowerValue < PetBattleInfo::kMaxPower)
        _petBattleInfo.PowerValue += dt / PerSecEnergy * S;
    if (_petBattleInfo.PowerValue > PetBattleInfo::kMaxPower)
        _petBattleInfo.PowerValue = PetBattleInfo::kMaxPower;
    for (PetBattleData& pet : cards) {
        // HP 0 counts as fallen here: a pet between its last hit and its fall takes no skill.
        bool may = _petBattleInfo.PowerValue >= static_cast<float>(pet.SkillCost) && !pet.IsCD_Normal &&
                   !pet.IsDead && pet.HP > 0 && !pet.IsAsleep();
        // Decided after the refill above, so a button lights in the same step in which power
        // reaches the cost. The state tests below fire a trigger on a change, not on every tick.
        pet.SetSkillButton(may);
        if (may && pet.skillFrameState != PetBattleData::kSkillFrameGlow)
            pet.FireSkillFrame("Glow");
        else if (!may && pet.skillFrameState != PetBattleData::kSkillFrameIdle)
            pet.FireSkillFrame("Idle");
    }
    // Enemy power grows only while a living enemy is current; the pets' power has no such
    // condition.
    if (enemy != nullptr && !enemy->IsDead && _enemyBattleInfo.PowerValue < EnemyBattleInfo::kMaxPower)
        _enemyBattleInfo.DoPowerValue(dt / PerSecEnergy * S);
}

// ---- the end state

Episode_JsonBundle BattleStory_BattleManager::EndStateBody() const {
    Episode_JsonBundle body;
    body.PlayerPower = _petBattleInfo.PowerValue;
    body.EnemyPower = _enemyBattleInfo.PowerValue;
    for (const auto& line : _enemyBattleInfo._enemyBattleData) {
        // A wave without enemies still gets its empty entry, so wave numbers match the battle's
        // own.
        auto& wave = body.Monster.emplace_back();
        for (const EnemyBattleData& e : line) {
            Pawn_JsonBundle& p = wave.emplace_back();
            p.ID = e.ID;
            p.HPMax = static_cast<float>(e.MaxHP);
            p.HP = static_cast<float>(e.HP);
            p.AttackCD = e.ATKCD;
            p.Attack = static_cast<float>(e.ATK);
            p.Speed = e.SPD;
            p.AtkType = static_cast<int32_t>(e.AtkType);
            p.Floor = e.Floor;
            p.IDSkill = e.IDSkill;
            p.SkillTargetType = e.SkillTargetType;
            p.SkillCost = e.SkillCost;
            p.Boss = e.Boss;
        }
    }
    for (const PetBattleData& c : _petBattleInfo._petBattleData) {
        Pawn_JsonBundle& p = body.Pet.emplace_back();
        p.ID = c.ID;
        p.HPMax = static_cast<float>(c.MaxHP);
        p.HP = static_cast<float>(c.HP);
        p.AttackCD = c.ATKCD;
        p.Attack = static_cast<float>(c.ATK);
        p.Speed = c.SPD;
        // Pets send -1 here, and their Floor and Boss fields keep the bundle's defaults.
        p.AtkType = -1;
        p.IDSkill = c.IDSkill;
        p.SkillTargetType = c.SkillTargetType;
        p.SkillCost = c.SkillCost;
    }
    body.SkillCount = UseSkillTimesCount;
    return body;
}

// ---- the end

void BattleStory_BattleManager::BattleResult(bool _isSuccess) {
    // The target choice and the wave task can both find the loss; the server hears one end.
    if (resultDeclared_) {
        engine::Log::Warning("BattleStory_BattleManager.BattleResult: the end was declared already");
        return;
    }
    // Set before the work below, so a further call made while the event is being sent is turned
    // away too.
    resultDeclared_ = true;
    auto body = std::make_shared<Episode_JsonBundle>(EndStateBody());
    std::string json = body->ToEndStateJson();
    // Logged first, because the string is moved into the event next. The event carries the same
    // state twice, as text and as the shared object, with 1 for a win and 0 for a loss.
    engine::Log::Info(json);
    BattleEvent end{BattleEvent::Kind::Result, BattleEvent::Side::None, -1, "BattleResult",
                    std::move(json),           _isSuccess ? 1.f : 0.f};
    end.endState = std::move(body);
    Emit(std::move(end));
}

// ---- small helpers

void BattleStory_BattleManager::PlayAnim(BattleEvent::Side side, int slot, const char* animator,
                                         const char* state) {
    Emit({BattleEvent::Kind::AnimPlay, side, slot, animator, state, 0});
}

bool BattleStory_BattleManager::InQueue(int actor) const {
    return std::find(PlayerAttackSortList.begin(), PlayerAttackSortList.end(), actor) !=
           PlayerAttackSortList.end();
}

bool BattleStory_BattleManager::FirstInQueue(int actor) const {
    // The empty test must come first, as front() on an empty list is undefined. With slots 2 and 0
    // queued, 0 is in the queue but not first.
    return !PlayerAttackSortList.empty() && PlayerAttackSortList.front() == actor;
}

void BattleStory_BattleManager::LeaveQueue(int actor) {
    auto it = std::find(PlayerAttackSortList.begin(), PlayerAttackSortList.end(), actor);
    // An actor may leave from the middle, and leaving when absent does nothing.
    if (it != PlayerAttackSortList.end()) PlayerAttackSortList.erase(it);
}

void BattleStory_BattleManager::ReleasePets() {
    for (PetBattleData& card : _petBattleInfo._petBattleData) card.Release(_petBattleInfo.PowerValue);
}

// Sets both buttons whatever state a pet is in. Tick decides the skill button anew at its next
// run, but leaves the icon button alone.
void BattleStory_BattleManager::SetAllPetButtons(bool pressable) {
    for (PetBattleData& card : _petBattleInfo._petBattleData) {
        card.SetSkillButton(pressable);
        card.SetIconButton(pressable);
    }
}

bool BattleStory_BattleManager::AllPetsDown() const {
    const auto& cards = _petBattleInfo._petBattleData;
    // Goes by HP, not IsDead, so a pet yet to fall counts as down; an empty list gives true.
    return std::all_of(cards.begin(), cards.end(), [](const PetBattleData& c) { return c.HP == 0; });
}

// The pointer refers into the card list and is valid only until that list is reallocated.
PetBattleData* BattleStory_BattleManager::PetAt(int slot) {
    auto& cards = _petBattleInfo._petBattleData;
    if (slot < 0 || slot >= static_cast<int>(cards.size())) return nullptr;
    return &cards[static_cast<size_t>(slot)];
}

// Applies the same bounds as CurrentEnemy, but to a given position and with write access.
EnemyBattleData* BattleStory_BattleManager::EnemyAt(int wave, int sort) {
    auto& waves = _enemyBattleInfo._enemyBattleData;
    if (wave < 0 || wave >= static_cast<int>(waves.size())) return nullptr;
    auto& line = waves[static_cast<size_t>(wave)];
    if (sort < 0 || sort >= static_cast<int>(line.size())) return nullptr;
    return &line[static_cast<size_t>(sort)];
}

}  // namespace Quorvale::Battle
