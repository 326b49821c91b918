#include "combat/BattleStory_BattleManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>

#include "combat/EpisodeCheck.h"
#include "combat/StatusRounds.h"
#include "data/prefs/UserLangData.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"

namespace Quorvale::Battle {
namespace {

float WholePart(float v) { return std::trunc(v); }

int32_t WholeInt(float v) {
    float t = std::trunc(v);
    if (!(t > static_cast<float>(INT32_MIN))) return INT32_MIN;
    if (!(t < static_cast<float>(INT32_MAX))) return INT32_MAX;
    return static_cast<int32_t>(t);
}

}  // namespace

BattleStory_BattleManager::Built BattleStory_BattleManager::Create(Inputs inputs) {
    Built built;
    if (inputs.tables == nullptr) {
        built.refusal = "no tables";
        return built;
    }
    if (auto refusal = EpisodeCheck::Refusal(inputs.episode, *inputs.tables)) {
        engine::Log::Error("【關卡資料異常】" + *refusal);
        built.refusal = std::move(*refusal);
        return built;
    }
    built.battle.reset(new BattleStory_BattleManager(std::move(inputs)));
    built.battle->InitailBattle();
    return built;
}

BattleStory_BattleManager::BattleStory_BattleManager(Inputs inputs)
    : episode_JsonBundle(std::move(inputs.episode)),
      tables_(inputs.tables),
      sink_(inputs.sink),
      clips_(std::move(inputs.clips)),
      floorSprites_(std::move(inputs.floorSprites)),
      battleBgSprites_(std::move(inputs.battleBgSprites)),
      text_(std::move(inputs.text)),
      _qzvJs(kSettingsFolder, kSettingsFile, BattleSettingData{}),
      random_(inputs.seed) {
    scheduler_.SetResumeOrder(engine::TaskScheduler::ResumeOrder::Creation);
    _enemyBattleInfo.sink = sink_;
    _enemyBattleInfo.Floor.assign(EpisodeCheck::kMaxEnemiesPerWave, std::string());
    _enemyBattleInfo.SpriteRd.assign(EpisodeCheck::kMaxEnemiesPerWave, std::string());
    SetSkillEffectData(inputs.skillTable);
    playerAttackAction = [this](int slot) { DoPlayerAttackAction(slot); };
    playerSkillAction = [this](const std::string& id, int slot) {
        DoPlayerSkillAction(id, {SelectBy::PLAYER, slot, -1});
    };
}

BattleStory_BattleManager::~BattleStory_BattleManager() { scheduler_.StopAll(); }

void BattleStory_BattleManager::Emit(BattleEvent event) {
    if (sink_ != nullptr) sink_->OnBattleEvent(event);
}

void BattleStory_BattleManager::SetSkillEffectData(const std::vector<SkillEffectData>& rows) {
    for (const SkillEffectData& row : rows) {
        // A short row would read numbers it lacks; without an entry its skill acts as unknown.
        if (row.values.size() < ValuesRead(row.skillType)) {
            engine::Log::Warning("BattleStory_BattleManager: skill " + row.skillId + " has " +
                                 std::to_string(row.values.size()) + " values, its kind reads " +
                                 std::to_string(ValuesRead(row.skillType)) + "; row refused");
            continue;
        }
        EffectDataList[row.skillId] = EffectData{row.skillType, row.values};
    }
}

// ---- set-up

std::string BattleStory_BattleManager::IfExistConstSkillEffect(std::string_view id) {
    struct Row {
        std::string_view skill;
        const char* status;
    };
    static constexpr Row kRows[] = {
        {"E0005", "E0005A"}, {"E0026", "E0026A"}, {"E0027", "E0026A"}, {"E0028", "E0028A"},
        {"E0029", "E0028A"}, {"E0030", "E0030A"}, {"E0031", "E0030A"}, {"E0032", "E0032A"},
        {"E0033", "E0032A"}, {"E0034", "E0032A"}, {"E0036", "E0036A"}, {"E0038", "E0038A"},
        {"E0039", "E0038A"}, {"E0041", "E0041A"}, {"E0042", "E0041A"},
    };
    for (const Row& r : kRows) {
        if (r.skill == id) return r.status;
    }
    return {};
}

float BattleStory_BattleManager::CalculateASPD(float _speed) {
    float r = _speed * _speed / 10000.f;
    r = std::min(r, 1.f);
    float t = 5.f / (r + 1.f);
    // Four decimals in double precision, ties to the even digit (the default rounding mode).
    double scaled = std::nearbyint(static_cast<double>(t) * 10000.0);
    return static_cast<float>(scaled / 10000.0);
}

std::string BattleStory_BattleManager::DefaultBackground() const {
    int chapter = episode_JsonBundle.Chapter;
    if (CombatLevelData* row = tables_->GetCombatLevelData(chapter, episode_JsonBundle.Level)) {
        if (!row->BattleBackground.empty()) return row->BattleBackground;
    }
    int64_t entry = chapter <= 99 ? static_cast<int64_t>(chapter) + 1 : chapter % 100;
    const auto& chapters = tables_->CombatChapter;
    if (chapters && entry >= 0 && entry < static_cast<int64_t>(chapters->combatChapterDatas.size()))
        return chapters->combatChapterDatas[static_cast<size_t>(entry)].spriteBackGround;
    return {};
}

void BattleStory_BattleManager::FillEnemy(EnemyBattleData& enemy, const Pawn_JsonBundle& pawn) {
    auto pet = tables_->GetPetsDataBaseByID(pawn.ID);  // checked to exist
    enemy.sink = sink_;
    enemy.AtkType = GetEnemyATKType(pawn.AtkType);
    enemy.ID = pawn.ID;
    enemy.MaxHP = WholeInt(pawn.HPMax);
    enemy.HP = WholeInt(pawn.HP);
    enemy.ATK = WholeInt(pawn.Attack);
    enemy.SPD = WholePart(pawn.Speed);
    enemy.IDSkill = pawn.IDSkill;
    enemy.IDConstSkill = IfExistConstSkillEffect(pawn.IDSkill);
    enemy.SkillTargetType = pawn.SkillTargetType;
    enemy.SkillCost = pawn.SkillCost;
    enemy.Skill_Sound = pet->Skill_Sound;
    enemy.Pet_Sound = pet->Pet_Sound;
    enemy.IDNormal = pawn.IDNormal;
    enemy.NormalATK_Sound = pet->NormalATK_Sound;
    float cd = WholePart(pawn.AttackCD);
    enemy.ATKCD = cd != 0 ? cd : CalculateASPD(enemy.SPD);
    enemy.Status = pawn.Status;
    for (Buff& b : enemy.Status) b.BuffBelongs = Buff::kNoEffect;
    enemy.IsDead = WholeInt(pawn.HP) == 0;
    enemy.IsCD_Normal = cd > 0;
    enemy.Boss = pawn.Boss;
    enemy.Floor = pawn.Floor;
}

void BattleStory_BattleManager::FillPet(PetBattleData& card, const Pawn_JsonBundle& pawn) {
    card.sink = sink_;
    card.sharedPower = &_petBattleInfo.PowerValue;
    auto pet = tables_->GetPetsDataBaseByID(pawn.ID);
    if (!pet) {
        // An empty card takes no part: fallen at HP 0, its buttons held.
        card.ID = -1;
        card.HP = 0;
        card.IsDead = true;
        card.SetIconButton(false);
        card.SetSkillButton(false);
        return;
    }
    card.PetIcon = pet->icon;
    card.RareImage = "Rare_" + std::to_string(static_cast<int>(pet->_rareType));
    card.HPBar.Set(pawn.HPMax != 0 ? pawn.HP / pawn.HPMax : 0.f);
    card.IconPetGroupAlpha = 1;
    card.SkillBtnCGAlpha = 1;
    card.SkillImage = pet->Skill_Icon;
    card.CostText = std::to_string(pawn.SkillCost);
    card.ID = pawn.ID;
    card.Level = pet->Level;
    card.MaxHP = WholeInt(pawn.HPMax);
    card.HP = WholeInt(pawn.HP);
    card.HPText = std::to_string(WholeInt(pawn.HP));
    card.ATK = WholeInt(pawn.Attack);
    card.SPD = WholePart(pawn.Speed);
    card.IDSkill = pawn.IDSkill;
    card.IDConstSkill = IfExistConstSkillEffect(pawn.IDSkill);
    card.SkillTargetType = pawn.SkillTargetType;
    card.SkillCost = pawn.SkillCost;
    card.Skill_Sound = pet->Skill_Sound;
    card.Pet_Sound = pet->Pet_Sound;
    card.NormalATK_Sound = pet->NormalATK_Sound;
    card.IDNormal = pawn.IDNormal;
    card.ATKCD = WholePart(pawn.AttackCD);
    card.IsDead = WholeInt(pawn.HP) == 0;
    card.IsCD_Normal = WholePart(pawn.AttackCD) > 0;
    card.Status = pawn.Status;
    for (Buff& b : card.Status) b.BuffBelongs = Buff::kNoEffect;
}

void BattleStory_BattleManager::InitailBattle() {
    QZV_Script::QZVJsonManager<UserLangData> lang(kSettingsFolder, "userLang", UserLangData{});
    auto chosen = lang.Load();
    if (chosen && !chosen->userLang.empty() && text_) {
        if (std::string t = text_("Confirm"); !t.empty()) strbtnConfirm = t;
        if (std::string t = text_("Cacnel"); !t.empty()) strbtnCacnel = t;
    }
    std::string fallback = DefaultBackground();
    const auto& waves = episode_JsonBundle.Monster;
    for (size_t w = 0; w < waves.size(); ++w) {
        auto& line = _enemyBattleInfo._enemyBattleData.emplace_back();
        for (const Pawn_JsonBundle& pawn : waves[w]) FillEnemy(line.emplace_back(), pawn);
        _enemyBattleInfo.PowerValue = 0;
        _enemyBattleInfo.DoPowerValue(episode_JsonBundle.EnemyPower);
        const std::string& wanted = episode_JsonBundle.BBG[w];
        bool held =
            std::find(battleBgSprites_.begin(), battleBgSprites_.end(), wanted) != battleBgSprites_.end();
        _enemyBattleInfo.Background.push_back(held ? wanted : fallback);
    }
    // Every card is shown; one without a Pet entry is an empty card.
    const auto& pets = episode_JsonBundle.Pet;
    Pawn_JsonBundle none;
    none.ID = -1;
    _petBattleInfo._petBattleData.resize(kPetCards);
    for (size_t i = 0; i < kPetCards; ++i) {
        PetBattleData& card = _petBattleInfo._petBattleData[i];
        card.slot = static_cast<int32_t>(i);
        FillPet(card, i < pets.size() ? pets[i] : none);
    }
    // A pool from outside the range starts at its nearest end.
    _petBattleInfo.PowerValue = 0;
    _petBattleInfo.DoPowerValue(episode_JsonBundle.PlayerPower);
    _petBattleInfo.PetPowerFill.Set(_petBattleInfo.PowerValue / PetBattleInfo::kMaxPower);
    // The cards' buttons start as the release rule leaves them.
    for (PetBattleData& card : _petBattleInfo._petBattleData) {
        if (!card.IsEmpty()) card.Release(_petBattleInfo.PowerValue);
    }

    if (auto saved = _qzvJs.Load()) {
        if (saved->IsAutoBattle) AutoBattle();
        if (saved->IsSpeedUp) SpeedUpBattle();
    }
    _isBattleInitialDone = true;
}

void BattleStory_BattleManager::AutoBattle() {
    IsAuto = !IsAuto;
    BsData = {IsAuto, IsBattleSpeedUp};
    _qzvJs.InputData = BsData;
    _qzvJs.Save();
    if (IsAuto) {
        _petBattleInfo.AutoTextWhite = true;
        _petBattleInfo.AutoBattleImage = 1;
        if (!scheduler_.IsRunning(autoTask_)) autoTask_ = scheduler_.Start(AutoBattleIE());
    } else {
        _petBattleInfo.AutoTextWhite = false;
        _petBattleInfo.AutoBattleImage = 0;
    }
    Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Pet, -1, "AutoBattleImage",
          IsAuto ? "AutoBattleSprite_1" : "AutoBattleSprite_0", 0});
}

void BattleStory_BattleManager::SpeedUpBattle() {
    IsBattleSpeedUp = !IsBattleSpeedUp;
    BsData = {IsAuto, IsBattleSpeedUp};
    _qzvJs.InputData = BsData;
    _qzvJs.Save();
    float animatorFactor = IsBattleSpeedUp ? kSpeedUpRate : 0.625f;
    float particleFactor = IsBattleSpeedUp ? 100.f : 0.01f;
    _petBattleInfo.SpeedRateText = IsBattleSpeedUp ? "2" : "1";
    SpeedRate = IsBattleSpeedUp ? kSpeedUpRate : 1.f;
    animatorSpeed *= animatorFactor;
    skillParticleSpeed *= particleFactor;
    Emit({BattleEvent::Kind::Text, BattleEvent::Side::Pet, -1, "SpeedRateText", _petBattleInfo.SpeedRateText,
          0});
    Emit({BattleEvent::Kind::Speed, BattleEvent::Side::None, -1, "Animators", {}, animatorFactor});
    Emit({BattleEvent::Kind::Speed, BattleEvent::Side::None, -1, "SkillParticles", {}, particleFactor});
}

// ---- commands and the clock

bool BattleStory_BattleManager::Post(BattleCommand command) {
    if (commands_.size() >= kMaxQueuedCommands) {
        engine::Log::Warning("BattleStory_BattleManager.Post Failed!: more than " +
                             std::to_string(kMaxQueuedCommands) + " commands wait for the next step");
        return false;
    }
    commands_.push_back(command);
    return true;
}

void BattleStory_BattleManager::Apply(const BattleCommand& c) {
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
            if (pet == nullptr || !pet->PetIconBtn || pet->IsCD_Normal || _isCircling) break;
            if (playerAttackAction) playerAttackAction(c.slot);
            break;
        }
        case BattleCommand::Kind::TapSkill: {
            PetBattleData* pet = card();
            if (pet == nullptr || !pet->SkillBtn || pet->IsCD_Normal || _isCircling) break;
            if (_petBattleInfo.PowerValue < static_cast<float>(pet->SkillCost)) break;
            if (playerSkillAction) playerSkillAction(pet->IDSkill, c.slot);
            break;
        }
    }
}

void BattleStory_BattleManager::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        engine::Log::Warning("BattleStory_BattleManager.Advance: a step of " + std::to_string(dt) +
                             " s is taken as 0");
        dt = 0;
    }
    dt = std::min(dt, kMaxStepSeconds);
    ++frame_;
    // Whole nanoseconds: the clock's own rounding to microseconds would drift from battle time.
    realNs_ += std::llround(static_cast<double>(dt) * 1e9);
    dt_ = dt;
    scheduler_.SetTime(frame_, realNs_, realNs_);
    std::vector<BattleCommand> batch;
    batch.swap(commands_);
    for (const BattleCommand& c : batch) Apply(c);
    scheduler_.RunFramePhase();
    scheduler_.RunEndOfFrame();
}

float BattleStory_BattleManager::GetAnimatorPlayTime(std::string_view animatorName, std::string_view animator,
                                                     bool ignoreSpdRate) const {
    std::optional<float> length = clips_.Length(animator, animatorName);
    if (!length) return 0;
    return *length / (ignoreSpdRate ? 1.f : SpeedRate);
}

engine::Task BattleStory_BattleManager::AnimatorPlayTimeCount(float time, std::function<void()> callback) {
    if (!(time > 0)) {
        callback();
        co_return;
    }
    for (;;) {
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
    StopTimer guard{&scheduler_, scheduler_.Start(AnimatorPlayTimeCount(t, [] {}))};
    co_await guard.timer;
}

engine::Task BattleStory_BattleManager::ClipWait(std::string animatorName, std::string animator) {
    co_await BattleWait(GetAnimatorPlayTime(animatorName, animator, false));
}

// ---- the start sequence, the tick, pause

void BattleStory_BattleManager::StartBattle() {
    if (started_) {
        engine::Log::Warning("BattleStory_BattleManager.StartBattle: the battle has started already");
        return;
    }
    started_ = true;
    scheduler_.Start(StartBattleIE());
}

void BattleStory_BattleManager::PauseBattle() { IsPause = !IsPause; }

void BattleStory_BattleManager::PopupPauseBattleFrame() {
    if (_PauseBattleEvent) _PauseBattleEvent();
    Emit({BattleEvent::Kind::Popup, BattleEvent::Side::None, -1, "PauseBattle", {}, 0});
}

const EnemyBattleData* BattleStory_BattleManager::CurrentEnemy() const {
    const auto& waves = _enemyBattleInfo._enemyBattleData;
    if (Wave < 0 || Wave >= static_cast<int>(waves.size())) return nullptr;
    const auto& line = waves[static_cast<size_t>(Wave)];
    if (CurrentSort < 0 || CurrentSort >= static_cast<int>(line.size())) return nullptr;
    return &line[static_cast<size_t>(CurrentSort)];
}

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
    _atkcdPet.assign(_petBattleInfo._petBattleData.size(), 0.f);
    for (;;) {
        if (!IsPlaying) co_return;
        while (IsPause) co_await engine::NextFrame{};
        while (_isCircling) co_await engine::NextFrame{};
        Tick(dt_);
        co_await engine::NextFrame{};
    }
}

void BattleStory_BattleManager::Tick(float dt) {
    const float S = SpeedRate;
    auto& cards = _petBattleInfo._petBattleData;
    for (size_t i = 0; i < cards.size(); ++i) {
        PetBattleData& pet = cards[i];
        if (pet.ATKCD <= 0) {
            pet.ATKCD = 0;
            continue;
        }
        if (_atkcdPet[i] == 0 || _isPlayerCDChange) {
            _isPlayerCDChange = false;
            _atkcdPet[i] = pet.ATKCD;
        }
        pet.ATKCD -= dt * S;
        pet.IconCoolDownImg.Add(-(dt / _atkcdPet[i] * S));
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
        if (_enemyBattleInfo.EnemyCDFill.fill() < 1) _enemyBattleInfo.EnemyCDFill.Add(dt / _atkcdEnemy * S);
    }
    if (_petBattleInfo.PetPowerFill.fill() < 1) _petBattleInfo.PetPowerFill.Add(dt * 0.1f / PerSecEnergy * S);
    if (_petBattleInfo.PowerValue < PetBattleInfo::kMaxPower)
        _petBattleInfo.PowerValue += dt / PerSecEnergy * S;
    if (_petBattleInfo.PowerValue > PetBattleInfo::kMaxPower)
        _petBattleInfo.PowerValue = PetBattleInfo::kMaxPower;
    for (PetBattleData& pet : cards) {
        // HP 0 counts as fallen here: a pet between its last hit and its fall takes no skill.
        bool may = _petBattleInfo.PowerValue >= static_cast<float>(pet.SkillCost) && !pet.IsCD_Normal &&
                   !pet.IsDead && pet.HP > 0 && !pet.IsAsleep();
        pet.SetSkillButton(may);
        if (may && pet.skillFrameState != PetBattleData::kSkillFrameGlow)
            pet.FireSkillFrame("Glow");
        else if (!may && pet.skillFrameState != PetBattleData::kSkillFrameIdle)
            pet.FireSkillFrame("Idle");
    }
    if (enemy != nullptr && !enemy->IsDead && _enemyBattleInfo.PowerValue < EnemyBattleInfo::kMaxPower)
        _enemyBattleInfo.DoPowerValue(dt / PerSecEnergy * S);
}

// ---- the end state

Episode_JsonBundle BattleStory_BattleManager::EndStateBody() const {
    Episode_JsonBundle body;
    body.PlayerPower = _petBattleInfo.PowerValue;
    body.EnemyPower = _enemyBattleInfo.PowerValue;
    for (const auto& line : _enemyBattleInfo._enemyBattleData) {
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
    resultDeclared_ = true;
    auto body = std::make_shared<Episode_JsonBundle>(EndStateBody());
    std::string json = body->ToEndStateJson();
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
    return !PlayerAttackSortList.empty() && PlayerAttackSortList.front() == actor;
}

void BattleStory_BattleManager::LeaveQueue(int actor) {
    auto it = std::find(PlayerAttackSortList.begin(), PlayerAttackSortList.end(), actor);
    if (it != PlayerAttackSortList.end()) PlayerAttackSortList.erase(it);
}

void BattleStory_BattleManager::ReleasePets() {
    for (PetBattleData& card : _petBattleInfo._petBattleData) card.Release(_petBattleInfo.PowerValue);
}

void BattleStory_BattleManager::SetAllPetButtons(bool pressable) {
    for (PetBattleData& card : _petBattleInfo._petBattleData) {
        card.SetSkillButton(pressable);
        card.SetIconButton(pressable);
    }
}

bool BattleStory_BattleManager::AllPetsDown() const {
    const auto& cards = _petBattleInfo._petBattleData;
    return std::all_of(cards.begin(), cards.end(), [](const PetBattleData& c) { return c.HP == 0; });
}

PetBattleData* BattleStory_BattleManager::PetAt(int slot) {
    auto& cards = _petBattleInfo._petBattleData;
    if (slot < 0 || slot >= static_cast<int>(cards.size())) return nullptr;
    return &cards[static_cast<size_t>(slot)];
}

EnemyBattleData* BattleStory_BattleManager::EnemyAt(int wave, int sort) {
    auto& waves = _enemyBattleInfo._enemyBattleData;
    if (wave < 0 || wave >= static_cast<int>(waves.size())) return nullptr;
    auto& line = waves[static_cast<size_t>(wave)];
    if (sort < 0 || sort >= static_cast<int>(line.size())) return nullptr;
    return &line[static_cast<size_t>(sort)];
}

// ---- waves

void BattleStory_BattleManager::RestartSetWave() {
    if (scheduler_.IsRunning(SetWaveIEnum)) scheduler_.Stop(SetWaveIEnum);
    SetWaveIEnum = scheduler_.Start(SetWave(Wave, CurrentSort));
}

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
            const EnemyBattleData* enemy = CurrentEnemy();
            const int lineSize =
                static_cast<int>(_enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)].size());
            const bool last = CurrentSort + 1 >= lineSize;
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
            co_await engine::NextFrame{};
        }
    }
}

engine::Task BattleStory_BattleManager::WaveSetUp() {
    while (IsPause) co_await engine::NextFrame{};
    ResetCircleImgChg();
    for (size_t k = 0; k < EnemyBattleInfo::kDisplaySlots; ++k)
        PlayAnim(BattleEvent::Side::Enemy, static_cast<int>(k), "EnemyUnitAnim", "Anim_EnemyIdle");
    CurrentSort = 0;
    auto& pictures = _enemyBattleInfo.SpriteRd;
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
    if (const EnemyBattleData* next = EnemyAt(Wave, CurrentSort + 1); next != nullptr && next->Boss)
        co_await BossIntro();
    PlayAnim(BattleEvent::Side::None, -1, "EnemyCirShaAnim", "Anim_PetCircle");
    co_await ClipWait("Anim_PetCircle", "EnemyCirShaAnim");
    _enemyBattleInfo.SpriteRd[0].clear();
    Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, 0, "SpriteRd", {}, 0});
    DoCircleImgChg();
    PlayAnim(BattleEvent::Side::None, -1, "EnemyCirShaAnim", "Anim_Petidle");
    _enemyBattleInfo.PowerValue = kEnemyPoolAfterChange;
    _enemyBattleInfo.DoCDEmptyTween();
    ++CurrentSort;
    RestartSetWave();
    ReleasePets();
    _isCircling = false;
}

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
    if (Wave + 1 >= static_cast<int>(_enemyBattleInfo._enemyBattleData.size())) {
        IsPlaying = false;
        BattleResult(true);
        *ended = true;
        co_return;
    }
    LayFloors(Wave + 1);
    _battleBackground = _enemyBattleInfo.Background[static_cast<size_t>(Wave + 1)];
    Emit(
        {BattleEvent::Kind::Picture, BattleEvent::Side::None, -1, "_battleBackground", _battleBackground, 0});
    if (scheduler_.IsRunning(coverTask_)) scheduler_.Stop(coverTask_);
    coverTask_ = scheduler_.Start(FadeCover(0));
    if (const EnemyBattleData* first = EnemyAt(Wave + 1, 0); first != nullptr && first->Boss)
        co_await BossIntro();
    CurrentSort = 0;
    ++Wave;
    co_await engine::NextFrame{};
}

engine::Task BattleStory_BattleManager::FadeCover(float to) {
    // Real time: the speed-up does not shorten the cover.
    PetBattleInfo& info = _petBattleInfo;
    info.AllBlack_Blocks = to > 0;
    Emit({BattleEvent::Kind::Fade, BattleEvent::Side::None, -1, "AllBlack_CG",
          info.AllBlack_Blocks ? "block" : "", to});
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
    enemy = EnemyAt(_wave, _sort);
    _enemyBattleInfo.EnemyIcon = enemy->Boss ? 1 : 0;
    Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Enemy, -1, "EnemyIcon",
          enemy->Boss ? "NormalOrBossSprite_1" : "NormalOrBossSprite_0", 0});
    std::string name;
    if (_newInfoList) {
        if (text_) name = text_(_newInfoList->Name_0);
        if (name.empty()) name = _newInfoList->Name;
    }
    _enemyBattleInfo.EnemyNameText = name;
    Emit({BattleEvent::Kind::Text, BattleEvent::Side::Enemy, -1, "EnemyNameText", name, 0});
    _enemyBattleInfo.DoEnemyIconAndTextFade(true);
}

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

// ---- player actions

void BattleStory_BattleManager::DoPlayerAttackAction(int _Sort) {
    if (PetAt(_Sort) == nullptr) return;
    scheduler_.Start(PlayerAttackIE(_Sort));
}

void BattleStory_BattleManager::DoPlayerSkillAction(std::string _IDSkill, SkillActionData _skAcData) {
    if (_skAcData._slby != SelectBy::PLAYER || PetAt(_skAcData._sort) == nullptr) return;
    scheduler_.Start(PlayerSkillIE(std::move(_IDSkill), _skAcData));
}

engine::Task BattleStory_BattleManager::PlayerAttackIE(int s) {
    // A queued pet woken by a hit is pressable again; one place in the queue is all it gets.
    if (!IsPlaying || _isCircling || InQueue(s)) co_return;
    PetBattleData& pet = *PetAt(s);
    pet.SetIconButton(false);
    pet.SetSkillButton(false);
    PlayerAttackSortList.push_back(s);
    co_await engine::WaitUntil([this, s] { return FirstInQueue(s); });
    // Nothing lands while paused: the tick is frozen, so a hit now would be a free one.
    while (IsPause) co_await engine::NextFrame{};
    if (pet.IsDead || pet.HP == 0) {
        LeaveQueue(s);
        co_return;
    }
    if (const EnemyBattleData* enemy = CurrentEnemy(); enemy == nullptr || enemy->HP == 0) {
        if (!pet.IsAsleep()) {
            pet.SetIconButton(true);
            pet.SetSkillButton(true);
        }
        LeaveQueue(s);
        co_return;
    }
    PlayAnim(BattleEvent::Side::Pet, s, "playerUnitAnim", "Anim_CharacterPetsAttack");
    co_await BattleWait(kWindUp);
    while (IsPause) co_await engine::NextFrame{};
    Emit({BattleEvent::Kind::Sound, BattleEvent::Side::Pet, s, "SoundEffect",
          pet.NormalATK_Sound.empty() ? std::string("4") : pet.NormalATK_Sound, 0});
    EnemyBattleData& enemy = *EnemyAt(Wave, CurrentSort);
    enemy.DoHPValue(-pet.ATK);
    _enemyBattleInfo.DoHpValueTween(Wave, CurrentSort, false, -1);
    PlayAnim(BattleEvent::Side::Enemy, 0, "EnemyUnitAnim", "Anim_EnemyShake");
    if (pet.NormalATK_Effect != -1)
        Emit({BattleEvent::Kind::EffectPlay,
              BattleEvent::Side::Pet,
              pet.NormalATK_Effect,
              "NormalATK_Effect",
              {},
              0});
    pet.IsCD_Normal = true;
    ConSkill_ReflectDamageForth(SelectBy::PLAYER, Wave, CurrentSort, s, 1);
    ConSkill_ReflectDamageFifth(SelectBy::PLAYER, Wave, CurrentSort, s, 1);
    CheckBuffState({SelectBy::PLAYER, s, -1});
    if (pet.skillFrameState != PetBattleData::kSkillFrameIdle) pet.FireSkillFrame("Idle");
    pet.IconCoolDownImg.Set(1);
    pet.ATKCD = CalculateASPD(pet.SPD);
    co_await BattleWait(kFollowThrough);
    LeaveQueue(s);
    co_await engine::WaitUntil([&pet] { return pet.ATKCD <= 0; });
    while (IsPause) co_await engine::NextFrame{};
    if (_isCircling) co_await engine::NextFrame{};
    if (pet.IsDead) co_return;
    pet.IsCD_Normal = false;
    pet.Release(_petBattleInfo.PowerValue);
    PlayAnim(BattleEvent::Side::Pet, s, "playerUnitAnim", "Anim_CharacterPetsIdle");
}

engine::Task BattleStory_BattleManager::PlayerSkillIE(std::string _IDSkill, SkillActionData _skAcData) {
    const int s = _skAcData._sort;
    if (!IsPlaying || _isCircling || InQueue(s)) co_return;
    PetBattleData& pet = *PetAt(s);
    pet.SetIconButton(false);
    pet.SetSkillButton(false);
    PlayerAttackSortList.push_back(s);
    co_await engine::WaitUntil([this, s] { return FirstInQueue(s); });
    while (IsPause) co_await engine::NextFrame{};
    if (_petBattleInfo.PowerValue < static_cast<float>(pet.SkillCost)) {
        LeaveQueue(s);
        scheduler_.Start(PlayerAttackIE(s));
        co_return;
    }
    if (pet.IsDead || pet.HP == 0) {
        LeaveQueue(s);
        co_return;
    }
    if (const EnemyBattleData* enemy = CurrentEnemy(); enemy == nullptr || enemy->HP == 0) {
        if (!pet.IsAsleep()) {
            pet.SetIconButton(true);
            pet.SetSkillButton(true);
        }
        LeaveQueue(s);
        co_return;
    }
    scheduler_.Start(DoSkillAction(_IDSkill, _skAcData));
    pet.IsCD_Normal = true;
    CheckBuffState(_skAcData);
    ++UseSkillTimesCount;
    _petBattleInfo.DoPowerValue(-static_cast<float>(pet.SkillCost));
    _petBattleInfo.PetPowerFill.Set(_petBattleInfo.PowerValue / PetBattleInfo::kMaxPower);
    if (pet.skillFrameState != PetBattleData::kSkillFrameIdle) pet.FireSkillFrame("Idle");
    pet.IconCoolDownImg.Set(1);
    pet.ATKCD = CalculateASPD(pet.SPD);
    co_await BattleWait(kFollowThrough);
    LeaveQueue(s);
    co_await engine::WaitUntil([&pet] { return pet.ATKCD <= 0; });
    while (IsPause) co_await engine::NextFrame{};
    if (_isCircling) co_await engine::NextFrame{};
    pet.IsCD_Normal = false;
    pet.Release(_petBattleInfo.PowerValue);
}

engine::Task BattleStory_BattleManager::ReleaseRestoredPet(int s) {
    PetBattleData& pet = *PetAt(s);
    co_await engine::WaitUntil([&pet] { return pet.ATKCD <= 0; });
    while (IsPause) co_await engine::NextFrame{};
    if (_isCircling) co_await engine::NextFrame{};
    if (pet.IsDead) co_return;
    pet.IsCD_Normal = false;
    pet.Release(_petBattleInfo.PowerValue);
}

engine::Task BattleStory_BattleManager::AutoBattleIE() {
    auto& cards = _petBattleInfo._petBattleData;
    while (IsAuto) {
        for (size_t i = 0; i < cards.size(); ++i) {
            co_await BattleWait(kAutoPace);
            // Taps while paused would each get a hit in on a frozen clock.
            while (IsPause) co_await engine::NextFrame{};
            if (!IsAuto) co_return;
            PetBattleData& pet = cards[i];
            if (pet.HP == 0) continue;
            const int slot = static_cast<int>(i);
            if (pet.SkillBtn && !_isCircling) {
                if (_petBattleInfo.PowerValue < static_cast<float>(pet.SkillCost)) continue;
                DoPlayerSkillAction(pet.IDSkill, {SelectBy::PLAYER, slot, -1});
            }
            if (pet.PetIconBtn && !_isCircling) DoPlayerAttackAction(slot);
        }
        co_await engine::NextFrame{};
    }
}

// ---- the enemy

engine::Task BattleStory_BattleManager::EnemyAttackAction() {
    auto current = [this] { return EnemyAt(Wave, CurrentSort); };
    for (;;) {
        if (!IsPlaying) co_return;
        while (IsPause) co_await engine::NextFrame{};
        while (_isCircling) co_await engine::NextFrame{};
        co_await engine::WaitUntil([this] {
            const EnemyBattleData* e = EnemyAt(Wave, CurrentSort);
            return e == nullptr || !e->Is_Sleep;
        });
        EnemyBattleData* enemy = current();
        if (enemy == nullptr) co_return;
        if (enemy->IsCD_Normal || enemy->IsDead) {
            // A cooldown restored from the episode ends here; the task's own ends at its release.
            if (enemy->IsCD_Normal && !enemy->IsDead && enemy->ATKCD <= 0) enemy->IsCD_Normal = false;
            co_await engine::NextFrame{};
            continue;
        }
        const float fill = _enemyBattleInfo.EnemyCDFill.fill();
        if (fill == 1 && _enemyBattleInfo.PowerValue >= static_cast<float>(enemy->SkillCost)) {
            engine::Log::Info("【敵人發動技能】");
            PlayerAttackSortList.push_back(-1);
            co_await engine::WaitUntil([this] { return FirstInQueue(-1); });
            enemy = current();
            if (enemy->IsDead) {
                LeaveQueue(-1);
                continue;
            }
            _enemyBattleInfo.DoPowerValue(-static_cast<float>(enemy->SkillCost));
            SkillActionData caster{SelectBy::ENEMY, CurrentSort, Wave};
            scheduler_.Start(DoSkillAction(enemy->IDSkill, caster));
            CheckBuffState(caster);
            enemy = current();
            _enemyBattleInfo.EnemyCDFill.Set(0);
            enemy->ATKCD = CalculateASPD(enemy->SPD);
            enemy->IsCD_Normal = true;
            co_await BattleWait(kFollowThrough);
            LeaveQueue(-1);
        } else if (fill != 1) {
            co_await engine::NextFrame{};
            continue;
        } else {
            engine::Log::Info("【敵人發動普攻】");
            PlayerAttackSortList.push_back(-1);
            co_await engine::WaitUntil([this] { return FirstInQueue(-1); });
            enemy = current();
            if (enemy->IsDead) {
                LeaveQueue(-1);
                continue;
            }
            PlayAnim(BattleEvent::Side::Enemy, 0, "EnemyUnitAnim", "Anim_EnemyAttack");
            CheckBuffState({SelectBy::ENEMY, CurrentSort, Wave});
            Emit({BattleEvent::Kind::Sound, BattleEvent::Side::Enemy, 0, "SoundEffect",
                  enemy->NormalATK_Sound.empty() ? std::string("4") : enemy->NormalATK_Sound, 0});
            co_await BattleWait(kEnemyWindUp);
            enemy = current();
            int t = GetActionToPlayerSort(enemy->AtkType);
            if (t == -1) co_return;
            PetBattleData& pet = *PetAt(t);
            pet.DoHPValue(-enemy->ATK);
            pet.DoHpValueTween();
            scheduler_.Start(PlayerHurtAnim(t, false));
            if (static_cast<size_t>(t) < enemy->NormalATK_Effect.size() &&
                enemy->NormalATK_Effect[static_cast<size_t>(t)] != -1)
                Emit({BattleEvent::Kind::EffectPlay,
                      BattleEvent::Side::Enemy,
                      enemy->NormalATK_Effect[static_cast<size_t>(t)],
                      "NormalATK_Effect",
                      {},
                      0});
            enemy->IsCD_Normal = true;
            ConSkill_ReflectDamageForth(SelectBy::ENEMY, Wave, CurrentSort, t, 1);
            ConSkill_ReflectDamageFifth(SelectBy::ENEMY, Wave, CurrentSort, t, 1);
            _enemyBattleInfo.EnemyCDFill.Set(0);
            enemy->ATKCD = CalculateASPD(enemy->SPD);
            co_await BattleWait(kFollowThrough);
            LeaveQueue(-1);
        }
        co_await engine::WaitUntil([this] {
            const EnemyBattleData* e = EnemyAt(Wave, CurrentSort);
            return e == nullptr || e->ATKCD <= 0;
        });
        if (!IsPlaying) co_return;
        if (_isCircling) continue;
        if (EnemyBattleData* e = current()) e->IsCD_Normal = false;
        co_await engine::NextFrame{};
    }
}

int BattleStory_BattleManager::GetActionToPlayerSort(EnemyATKType _ATKType) {
    auto& cards = _petBattleInfo._petBattleData;
    const int n = static_cast<int>(cards.size());
    // The lowest value among the living, ties to the lowest slot.
    auto lowest = [&](auto value) {
        int best = 0;
        bool found = false;
        for (int i = 0; i < n; ++i) {
            const PetBattleData& c = cards[static_cast<size_t>(i)];
            if (c.HP <= 0) continue;
            if (!found || value(c) < value(cards[static_cast<size_t>(best)])) best = i;
            found = true;
        }
        return best;
    };
    for (;;) {
        int pick = 0;
        switch (_ATKType) {
            case EnemyATKType::Player_Single_Level:
                pick = lowest([](const PetBattleData& c) { return c.Level; });
                break;
            case EnemyATKType::Player_Single_HP:
                pick = lowest([](const PetBattleData& c) { return c.HP; });
                break;
            default:
                // None and values without a rule act as random.
                pick = random_.NextInt(0, n);
                break;
        }
        if (AllPetsDown()) {
            _isCircling = true;
            IsPlaying = false;
            BattleResult(false);
            return -1;
        }
        if (cards[static_cast<size_t>(pick)].HP != 0) return pick;
    }
}

engine::Task BattleStory_BattleManager::PlayerHurtAnim(int _sort, bool _isSkill) {
    if (_isSkill) co_await BattleWait(0.25f);
    while (IsPause) co_await engine::NextFrame{};
    PetBattleData* pet = PetAt(_sort);
    if (pet == nullptr || pet->IsEmpty()) co_return;
    if (pet->HP != 0) {
        PlayAnim(BattleEvent::Side::Pet, _sort, "playerUnitAnim", "Anim_CharacterPetsShake");
        co_return;
    }
    if (pet->IsDead) co_return;
    if (AllPetsDown()) {
        _isCircling = true;
        IsPlaying = false;
    }
    pet->IsDead = true;
    RemoveDeadPetDBuff(_sort);
    co_await BattleWait(0.25f);
    while (IsPause) co_await engine::NextFrame{};
    PlayAnim(BattleEvent::Side::Pet, _sort, "playerUnitAnim", "Anim_CharacterPetsDie");
    pet->SetIconButton(false);
    pet->SetSkillButton(false);
    if (pet->skillFrameState != PetBattleData::kSkillFrameIdle) pet->FireSkillFrame("Idle");
}

engine::Task BattleStory_BattleManager::EnenyHurtShakeDelay(int _sort) {
    co_await BattleWait(0.15f);
    PlayAnim(BattleEvent::Side::Enemy, _sort, "EnemyUnitAnim", "Anim_EnemyShake");
}

// ---- skills

engine::Task BattleStory_BattleManager::DoSkillAction(std::string _IDSkill, SkillActionData _skAcData) {
    const std::string* sound = nullptr;
    int slot = -1;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (PetBattleData* pet = PetAt(_skAcData._sort)) sound = &pet->Skill_Sound;
    } else if (EnemyBattleData* enemy = EnemyAt(_skAcData._wave, _skAcData._sort)) {
        sound = &enemy->Skill_Sound;
    }
    if (sound != nullptr && !sound->empty())
        Emit({BattleEvent::Kind::Sound,
              _skAcData._slby == SelectBy::PLAYER ? BattleEvent::Side::Pet : BattleEvent::Side::Enemy,
              _skAcData._sort, "SoundEffect", *sound, 0});
    if (_skAcData._slby == SelectBy::ENEMY) {
        EnemyBattleData* enemy = EnemyAt(_skAcData._wave, _skAcData._sort);
        if (enemy != nullptr) slot = GetActionToPlayerSort(enemy->AtkType);
        // No pet left: the loss is declared, and the skill has nobody to act on.
        if (slot == -1) {
            co_await engine::NextFrame{};
            co_return;
        }
    }
    OnSkillNew(_skAcData, _IDSkill, slot);
    co_await engine::NextFrame{};
}

size_t BattleStory_BattleManager::ValuesRead(SkillType type) {
    switch (type) {
        case SkillType::Single_Damage_ConMaxHPDg:
        case SkillType::Single_Damage_ManaDg:
        case SkillType::Single_InstantDead:
            return 2;
        case SkillType::Single_Defense:
        case SkillType::Single_DefenseHPLw:
        case SkillType::Multiple_Defense:
        case SkillType::Single_ConSpeedUpLw:
        case SkillType::Single_MarkAddDamage:
        case SkillType::Multiple_MarkAddDamage:
        case SkillType::Multiple_ClearAllDebuff:
            return 0;
        default:
            return 1;
    }
}

void BattleStory_BattleManager::OnSkillNew(SkillActionData _skAcData, const std::string& _IDSkill,
                                           int _sort) {
    auto it = EffectDataList.find(_IDSkill);
    if (it == EffectDataList.end()) {
        engine::Log::Error("不存在的技能ID : " + _IDSkill + "\nBattleStory_BattleManager.DoSkillAction()");
        return;
    }
    static constexpr const char* kNames[] = {
        "Single_Damage",
        "Single_Damage_Sort",
        "Multiple_Damage",
        "Single_Damage_ConMaxHPDg",
        "Single_Damage_ManaDg",
        "Single_Restore",
        "Single_RestoreHPLw",
        "Multiple_Restore",
        "Single_Sleep",
        "Multiple_Sleep",
        "Single_ConSpeedDown",
        "Multiple_ConSpeedDown",
        "Single_Defense",
        "Single_DefenseHPLw",
        "Multiple_Defense",
        "Single_BloodSuck",
        "Single_ConSpeedUpLw",
        "Single_InstantDead",
        "Single_MarkAddDamage",
        "Multiple_MarkAddDamage",
        "Multiple_ClearAllDebuff",
        "Single_ConReflectDamage",
        "Multiple_ConReflectDamage",
    };
    const EffectData& data = it->second;
    const auto type = static_cast<int32_t>(data.skillType);
    if (type < 0 || type >= static_cast<int32_t>(std::size(kNames))) return;
    // The table refuses short rows when it loads; this only keeps a hand-made entry in bounds.
    if (data.values.size() < ValuesRead(data.skillType)) return;
    engine::Log::Warning(kNames[type]);
    const float x = data.values.empty() ? 0.f : data.values[0];
    const float y = data.values.size() < 2 ? 0.f : data.values[1];
    RunSkill(data.skillType, _skAcData, x, y, _sort);
}

void BattleStory_BattleManager::OnSkill(SkillActionData _skAcData, const std::string& _IDSkill, int _sort) {
    struct Row {
        SkillType type;
        float v1;
        float v2;
        std::initializer_list<std::string_view> ids;
    };
    static const Row kRows[] = {
        {SkillType::Single_Damage, 100, 0, {"E0006"}},
        {SkillType::Single_Damage, 120, 0, {"E0043"}},
        {SkillType::Single_Damage, 125, 0, {"E0010", "E0011", "E0012", "E0013", "E0014", "E0047", "E0049",
                                            "E0052", "E0053", "E0054", "E0056", "E0057", "E0058", "E0060",
                                            "E0061", "E0062", "E0064", "E0065", "E0066", "E0069", "E9006"}},
        {SkillType::Single_Damage, 130, 0, {"E0001", "E0008"}},
        {SkillType::Single_Damage, 150, 0, {"E0003", "E0045", "E0050"}},
        {SkillType::Single_Damage_Sort, 140, 0, {"E0007"}},
        {SkillType::Single_Damage_Sort, 160, 0, {"E0020"}},
        {SkillType::Single_Damage_Sort, 200, 0, {"E0021"}},
        {SkillType::Single_Damage_Sort, 210, 0, {"E0009"}},
        {SkillType::Multiple_Damage, 120, 0, {"E0002"}},
        {SkillType::Multiple_Damage,
         135,
         0,
         {"E0015", "E0016", "E0017", "E0018", "E0019", "E0048", "E0051", "E0055", "E0059", "E0063", "E0067",
          "E0068", "E9004"}},
        {SkillType::Multiple_Damage, 140, 0, {"E0004"}},
        {SkillType::Multiple_Damage, 150, 0, {"E0044"}},
        {SkillType::Multiple_Damage, 200, 0, {"E0046"}},
        {SkillType::Single_Damage_ConMaxHPDg, 100, 3, {"E0005"}},
        {SkillType::Single_Damage_ManaDg, 100, 3, {"E0022"}},
        {SkillType::Single_Restore, 100, 0, {"E0023"}},
        {SkillType::Single_RestoreHPLw, 120, 0, {"E0024"}},
        {SkillType::Multiple_Restore, 85, 0, {"E0025"}},
        {SkillType::Single_Sleep, 2, 0, {"E0026"}},
        {SkillType::Multiple_Sleep, 1, 0, {"E0027"}},
        {SkillType::Single_ConSpeedDown, 30, 0, {"E0028"}},
        {SkillType::Multiple_ConSpeedDown, 90, 0, {"E0029"}},
        {SkillType::Single_ConSpeedDown, 50, 0, {"E0030"}},
        {SkillType::Multiple_ConSpeedDown, 50, 0, {"E0031"}},
        {SkillType::Single_Defense, 0, 0, {"E0032"}},
        {SkillType::Single_DefenseHPLw, 0, 0, {"E0033"}},
        {SkillType::Multiple_Defense, 0, 0, {"E0034"}},
        {SkillType::Single_BloodSuck, 50, 0, {"E0035"}},
        {SkillType::Single_ConSpeedUpLw, 0, 0, {"E0036"}},
        {SkillType::Single_InstantDead, 100, 1, {"E0037"}},
        {SkillType::Single_MarkAddDamage, 0, 0, {"E0038"}},
        {SkillType::Multiple_MarkAddDamage, 0, 0, {"E0039"}},
        {SkillType::Multiple_ClearAllDebuff, 0, 0, {"E0040"}},
        {SkillType::Single_ConReflectDamage, 2, 0, {"E0041"}},
        {SkillType::Multiple_ConReflectDamage, 2, 0, {"E0042"}},
    };
    const Row* row = nullptr;
    for (const Row& r : kRows) {
        if (std::find(r.ids.begin(), r.ids.end(), std::string_view(_IDSkill)) != r.ids.end()) row = &r;
    }
    if (row == nullptr) {
        engine::Log::Error("不存在的技能ID : " + _IDSkill + "\nBattleStory_BattleManager.DoSkillAction()");
        return;
    }
    RunSkill(row->type, _skAcData, row->v1, row->v2, _sort);
}

// One operation per skill type, shared by the table-driven and the built-in dispatch.
void BattleStory_BattleManager::RunSkill(SkillType type, const SkillActionData& c, float x, float y,
                                         int _sort) {
    switch (type) {
        case SkillType::Single_Damage:
            Skill_Single_Damage(c, x, -1);
            break;
        case SkillType::Single_Damage_Sort:
            Skill_Single_Damage(c, x, _sort);
            break;
        case SkillType::Multiple_Damage:
            Skill_Multiple_Damage(c, x);
            break;
        case SkillType::Single_Damage_ConMaxHPDg:
            Skill_Single_Damage_ConMaxHPDg(c, x, y);
            break;
        case SkillType::Single_Damage_ManaDg:
            if (DamageStep(c, x, -1)) Skill_Single_ManaDamage(c, y);
            break;
        case SkillType::Single_Restore:
            Skill_Single_Restore(c, x);
            break;
        case SkillType::Single_RestoreHPLw:
            Skill_Single_RestoreHPLw(c, x);
            break;
        case SkillType::Multiple_Restore:
            Skill_Multiple_Restore(c, x);
            break;
        case SkillType::Single_Sleep:
            Skill_Single_Sleep(c, x);
            break;
        case SkillType::Multiple_Sleep:
            Skill_Multiple_Sleep(c, x);
            break;
        case SkillType::Single_ConSpeedDown:
            Skill_Single_ConSpeedDown(c, x);
            break;
        case SkillType::Multiple_ConSpeedDown:
            Skill_Multiple_ConSpeedDown(c, x);
            break;
        case SkillType::Single_Defense:
            Skill_Single_Defense(c);
            break;
        case SkillType::Single_DefenseHPLw:
            Skill_Single_DefenseHPLw(c);
            break;
        case SkillType::Multiple_Defense:
            Skill_Multiple_Defense(c);
            break;
        case SkillType::Single_BloodSuck:
            Skill_Single_BloodSuck(c, x);
            break;
        case SkillType::Single_ConSpeedUpLw:
            Skill_Single_ConSpeedUpLw(c);
            break;
        case SkillType::Single_InstantDead:
            Skill_Single_InstantDead(c, x, y);
            break;
        case SkillType::Single_MarkAddDamage:
            Skill_Single_MarkAddDamage(c);
            break;
        case SkillType::Multiple_MarkAddDamage:
            Skill_Multiple_MarkAddDamage(c);
            break;
        case SkillType::Multiple_ClearAllDebuff:
            Skill_Multiple_ClearAllDebuff(c);
            break;
        case SkillType::Single_ConReflectDamage:
            Skill_Single_ConReflectDamage(c, x);
            break;
        case SkillType::Multiple_ConReflectDamage:
            Skill_Multiple_ConReflectDamage(c, x);
            break;
    }
}

float BattleStory_BattleManager::CalculateDamage(ATKType _type, float _atkValue, float _skillDamage,
                                                 float _skillDamageAdd) {
    switch (_type) {
        case ATKType::Normal:
        case ATKType::Cure:
            return _atkValue * _skillDamage;
        case ATKType::Skill:
            return std::min(_skillDamage + _skillDamageAdd, 400.f) * _atkValue;
    }
    return 0;
}

bool BattleStory_BattleManager::CompareValue(float _v1, float _v2, bool _isEqual, bool _state) {
    if (_isEqual) return _v1 == _v2;
    return _state ? _v1 < _v2 : _v1 > _v2;
}

int BattleStory_BattleManager::TargetDecision(SkillActionData _skAcData, CompareType _cType, bool _isEqual,
                                              bool _state) {
    _Tsv1 = 0;
    _Tsv2 = 0;
    struct Candidate {
        int index;
        float share;
        float measure;
    };
    std::vector<Candidate> candidates;
    auto consider = [&](int index, int32_t id, bool dead, int32_t hp, int32_t maxHp, int32_t atk, float spd) {
        if (dead || id == -1) return;
        const float share = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.f;
        const float measure = _cType == CompareType::HP    ? share
                              : _cType == CompareType::ATK ? static_cast<float>(atk)
                                                           : spd;
        candidates.push_back({index, share, measure});
    };
    if (_skAcData._slby == SelectBy::PLAYER) {
        const auto& cards = _petBattleInfo._petBattleData;
        for (size_t i = 0; i < cards.size(); ++i) {
            const PetBattleData& p = cards[i];
            consider(static_cast<int>(i), p.ID, p.IsDead, p.HP, p.MaxHP, p.ATK, p.SPD);
        }
    } else if (EnemyAt(_skAcData._wave, 0) != nullptr) {
        const auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_skAcData._wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            const EnemyBattleData& e = line[i];
            consider(static_cast<int>(i), e.ID, e.IsDead, e.HP, e.MaxHP, e.ATK, e.SPD);
        }
    }
    if (candidates.empty()) {
        engine::Log::Error("明明都死光了卻還是要選擇對誰施放技能");
        return -1;
    }
    if (_cType == CompareType::HP &&
        std::all_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.share == 1.f; }))
        return _skAcData._sort;
    int result = 0;
    for (const Candidate& c : candidates) {
        // Taken again from the first candidate while not above 0, as the rule is written.
        if (!(_Tsv1 > 0)) _Tsv1 = candidates.front().measure;
        _Tsv2 = c.measure;
        if (!CompareValue(_Tsv1, _Tsv2, _isEqual, _state)) {
            _Tsv1 = _Tsv2;
            result = c.index;
        }
    }
    return result;
}

int BattleStory_BattleManager::EnemySkillTarget(SkillActionData caster) {
    EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort);
    if (enemy == nullptr || HasResult()) return -1;
    const int t = GetActionToPlayerSort(enemy->AtkType);
    if (t == -1) return -1;
    ATPSort = t;
    return t;
}

int BattleStory_BattleManager::CasterATK(SkillActionData caster) {
    if (caster._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(caster._sort);
        return pet != nullptr ? pet->ATK : 0;
    }
    EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort);
    return enemy != nullptr ? enemy->ATK : 0;
}

bool BattleStory_BattleManager::DamageStep(SkillActionData caster, float v, int slot) {
    const auto amount = static_cast<int32_t>(std::trunc(static_cast<float>(CasterATK(caster)) * v / 100.f));
    const float factor = v / 100.f;
    if (caster._slby == SelectBy::PLAYER) {
        EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort);
        if (enemy == nullptr) return false;
        enemy->DoHPValue(-amount);
        _enemyBattleInfo.DoHpValueTween(Wave, CurrentSort, false, -1);
        scheduler_.Start(EnenyHurtShakeDelay(0));
        PlayCasterEffects(caster, CurrentSort);
        ConSkill_ReflectDamageForth(SelectBy::PLAYER, Wave, CurrentSort, caster._sort, factor);
        ConSkill_ReflectDamageFifth(SelectBy::PLAYER, Wave, CurrentSort, caster._sort, factor);
        return true;
    }
    int t = slot;
    if (t == -1) {
        t = EnemySkillTarget(caster);
        if (t == -1) return false;
    }
    ATPSort = t;
    PetBattleData* pet = PetAt(t);
    if (pet == nullptr) return false;
    pet->DoHPValue(-amount);
    pet->DoHpValueTween();
    scheduler_.Start(PlayerHurtAnim(t, true));
    PlayCasterEffects(caster, t);
    ConSkill_ReflectDamageForth(SelectBy::ENEMY, caster._wave, caster._sort, t, factor);
    ConSkill_ReflectDamageFifth(SelectBy::ENEMY, caster._wave, caster._sort, t, factor);
    return true;
}

void BattleStory_BattleManager::Skill_Single_Damage(SkillActionData _skAcData, float _value, int _SameSort) {
    DamageStep(_skAcData, _value, _skAcData._slby == SelectBy::PLAYER ? -1 : _SameSort);
}

void BattleStory_BattleManager::Skill_Multiple_Damage(SkillActionData _skAcData, float _value) {
    const int atk = CasterATK(_skAcData);
    const auto amount = static_cast<int32_t>(std::trunc(static_cast<float>(atk) * _value / 100.f));
    const float factor = _value / 100.f;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyAt(Wave, 0) == nullptr) return;
        const size_t n = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)].size();
        for (size_t k = 0; k < n; ++k) {
            const int i = static_cast<int>(k);
            EnemyBattleData& enemy = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)][k];
            // A fallen enemy takes nothing, but the caster's effect still plays for its place.
            if (!enemy.IsDead) {
                enemy.DoHPValue(-amount);
                _enemyBattleInfo.DoHpValueTween(Wave, i, true, -1);
                scheduler_.Start(EnenyHurtShakeDelay(i));
            }
            PlayCasterEffects(_skAcData, 0);
            if (!enemy.IsDead) {
                ConSkill_ReflectDamageForth(SelectBy::PLAYER, Wave, i, _skAcData._sort, factor);
                ConSkill_ReflectDamageFifth(SelectBy::PLAYER, Wave, i, _skAcData._sort, factor);
            }
        }
        return;
    }
    const size_t n = _petBattleInfo._petBattleData.size();
    for (size_t k = 0; k < n; ++k) {
        const int i = static_cast<int>(k);
        PetBattleData& pet = _petBattleInfo._petBattleData[k];
        if (!pet.IsDead) {
            pet.DoHPValue(-amount);
            pet.DoHpValueTween();
            scheduler_.Start(PlayerHurtAnim(i, true));
        }
        PlayCasterEffects(_skAcData, 0);
        if (!pet.IsDead) {
            ConSkill_ReflectDamageForth(SelectBy::ENEMY, _skAcData._wave, _skAcData._sort, i, factor);
            ConSkill_ReflectDamageFifth(SelectBy::ENEMY, _skAcData._wave, _skAcData._sort, i, factor);
        }
    }
}

void BattleStory_BattleManager::Skill_Single_Damage_ConMaxHPDg(SkillActionData _skAcData, float _value1,
                                                               float _value2) {
    if (!DamageStep(_skAcData, _value1, -1)) return;
    const int at = _skAcData._slby == SelectBy::PLAYER ? CurrentSort : ATPSort;
    Add_Single_DeBuff(_skAcData, "E0005A", 1, static_cast<int>(std::trunc(_value2)), at);
}

void BattleStory_BattleManager::Skill_Single_Damage_ManaDg(SkillActionData _skAcData, float _value1,
                                                           float _value2) {
    if (DamageStep(_skAcData, _value1, -1)) Skill_Single_ManaDamage(_skAcData, _value2);
}

void BattleStory_BattleManager::Skill_Single_ManaDamage(SkillActionData _skAcData, float _value) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        _enemyBattleInfo.DoPowerValue(-_value);
        return;
    }
    _petBattleInfo.DoPowerValue(-_value);
    _petBattleInfo.PetPowerFill.Set(std::max(0.f, _petBattleInfo.PetPowerFill.fill() - _value / 10.f));
}

void BattleStory_BattleManager::HealCaster(SkillActionData caster, int amount) {
    if (caster._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(caster._sort);
        if (pet == nullptr) return;
        pet->DoHPValue(amount);
        pet->DoHpValueTween();
    } else {
        EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort);
        if (enemy == nullptr) return;
        enemy->DoHPValue(amount);
        _enemyBattleInfo.DoHpValueTween(caster._wave, caster._sort, false, -1);
    }
    PlayCasterEffects(caster, 0);
}

void BattleStory_BattleManager::Skill_Single_Restore(SkillActionData _skAcData, float _value) {
    HealCaster(_skAcData, static_cast<int>(std::trunc(_value)));
}

void BattleStory_BattleManager::Skill_Single_RestoreHPLw(SkillActionData _skAcData, float _value) {
    const int t = TargetDecision(_skAcData, CompareType::HP, false, true);
    const auto amount = static_cast<int32_t>(std::trunc(_value));
    if (_skAcData._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(t);
        if (pet == nullptr) return;
        pet->DoHPValue(amount);
        pet->DoHpValueTween();
    } else {
        EnemyBattleData* enemy = EnemyAt(_skAcData._wave, t);
        if (enemy == nullptr) return;
        enemy->DoHPValue(amount);
        _enemyBattleInfo.DoHpValueTween(_skAcData._wave, t, false, CurrentSort);
    }
    PlayCasterEffects(_skAcData, t);
}

void BattleStory_BattleManager::Skill_Multiple_Restore(SkillActionData _skAcData, float _value) {
    const auto amount = static_cast<int32_t>(std::trunc(_value));
    if (_skAcData._slby == SelectBy::PLAYER) {
        for (PetBattleData& pet : _petBattleInfo._petBattleData) {
            pet.DoHPValue(amount);
            pet.DoHpValueTween();
        }
    } else if (EnemyAt(_skAcData._wave, 0) != nullptr) {
        auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_skAcData._wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            line[i].DoHPValue(amount);
            if (static_cast<int>(i) == CurrentSort)
                _enemyBattleInfo.DoHpValueTween(_skAcData._wave, static_cast<int>(i), false, -1);
        }
    }
    PlayCasterEffects(_skAcData, 0);
}

void BattleStory_BattleManager::Skill_Single_Sleep(SkillActionData _skAcData, float _value) {
    int at = CurrentSort;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort)) enemy->Is_Sleep = true;
    } else {
        at = EnemySkillTarget(_skAcData);
        if (at == -1) return;
        PetBattleData* pet = PetAt(at);
        pet->SetIconButton(false);
        pet->SetSkillButton(false);
    }
    Add_Single_DeBuff(_skAcData, "E0026A", 1, static_cast<int>(std::trunc(_value)), at);
}

void BattleStory_BattleManager::Skill_Multiple_Sleep(SkillActionData _skAcData, float _value) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyAt(Wave, 0) != nullptr)
            for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)])
                enemy.Is_Sleep = true;
    } else {
        for (PetBattleData& pet : _petBattleInfo._petBattleData) {
            pet.SetIconButton(false);
            pet.SetSkillButton(false);
        }
    }
    Add_Multiple_DeBuff(_skAcData, "E0026A", 1, static_cast<int>(std::trunc(_value)));
}

void BattleStory_BattleManager::ChangeSpeed(float& spd, float& atkcd, float rate, bool whole) {
    const float oldInterval = CalculateASPD(spd);
    spd = whole ? std::trunc(rate * spd / 100.f) : spd * rate / 100.f;
    atkcd = CalculateASPD(spd) - (oldInterval - atkcd);
}

void BattleStory_BattleManager::Skill_Single_ConSpeedDown(SkillActionData _skAcData, float _value) {
    int at = CurrentSort;
    if (_skAcData._slby == SelectBy::PLAYER) {
        EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort);
        if (enemy == nullptr) return;
        ChangeSpeed(enemy->SPD, enemy->ATKCD, 100 - _value, true);
        _isEnemyCDChange = true;
    } else {
        at = EnemySkillTarget(_skAcData);
        if (at == -1) return;
        PetBattleData* pet = PetAt(at);
        ChangeSpeed(pet->SPD, pet->ATKCD, 100 - _value, true);
        _isPlayerCDChange = true;
    }
    Add_Single_DeBuff(_skAcData, _value == 30 ? "E0028A" : "E0030A", 1, 1, at);
}

void BattleStory_BattleManager::Skill_Multiple_ConSpeedDown(SkillActionData _skAcData, float _value) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyAt(Wave, 0) != nullptr)
            for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)])
                ChangeSpeed(enemy.SPD, enemy.ATKCD, 100 - _value, false);
        _isEnemyCDChange = true;
    } else {
        for (PetBattleData& pet : _petBattleInfo._petBattleData)
            ChangeSpeed(pet.SPD, pet.ATKCD, 100 - _value, false);
        _isPlayerCDChange = true;
    }
    Add_Multiple_DeBuff(_skAcData, _value == 30 ? "E0028A" : "E0030A", 1, 1);
}

void BattleStory_BattleManager::Skill_Single_Defense(SkillActionData _skAcData) {
    Add_Single_Buff(_skAcData, "E0032A", 1, 1, 0, false);
}

void BattleStory_BattleManager::Skill_Single_DefenseHPLw(SkillActionData _skAcData) {
    const int t = TargetDecision(_skAcData, CompareType::HP, false, true);
    Add_Single_Buff(_skAcData, "E0032A", 1, 1, t, true);
}

void BattleStory_BattleManager::Skill_Multiple_Defense(SkillActionData _skAcData) {
    Add_Multiple_Buff(_skAcData, "E0032A", 1, 1);
}

void BattleStory_BattleManager::Skill_Single_BloodSuck(SkillActionData _skAcData, float _value) {
    if (!DamageStep(_skAcData, 100, -1)) return;
    HealCaster(_skAcData,
               static_cast<int>(std::trunc(static_cast<float>(CasterATK(_skAcData)) * _value / 100.f)));
}

void BattleStory_BattleManager::Skill_Single_ConSpeedUpLw(SkillActionData _skAcData) {
    const int t = TargetDecision(_skAcData, CompareType::SPD, false, true);
    if (_skAcData._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(t);
        if (pet == nullptr) return;
        ChangeSpeed(pet->SPD, pet->ATKCD, 125, true);
        _isPlayerCDChange = true;
    } else {
        EnemyBattleData* enemy = EnemyAt(_skAcData._wave, t);
        if (enemy == nullptr) return;
        ChangeSpeed(enemy->SPD, enemy->ATKCD, 125, true);
        _isEnemyCDChange = true;
    }
    Add_Single_Buff(_skAcData, "E0036A", 1, 3, t, true);
}

void BattleStory_BattleManager::Skill_Single_InstantDead(SkillActionData _skAcData, float _value1,
                                                         float _value2) {
    if (!DamageStep(_skAcData, _value1, -1)) return;
    const int r = random_.NextInt(0, 100);
    ++killDraws_;
    const bool kill = static_cast<float>(r) < std::trunc(_value2);
    if (_skAcData._slby == SelectBy::PLAYER) {
        EnemyBattleData* enemy = EnemyAt(Wave, CurrentSort);
        if (enemy == nullptr) return;
        enemy->DoHPValue(kill ? -enemy->MaxHP : 0);
        _enemyBattleInfo.DoHpValueTween(Wave, CurrentSort, false, -1);
        scheduler_.Start(EnenyHurtShakeDelay(0));
        return;
    }
    PetBattleData* pet = PetAt(ATPSort);
    if (pet == nullptr) return;
    pet->DoHPValue(kill ? -pet->MaxHP : 0);
    pet->DoHpValueTween();
    scheduler_.Start(PlayerHurtAnim(ATPSort, true));
}

void BattleStory_BattleManager::Skill_Single_MarkAddDamage(SkillActionData _skAcData) {
    int at = CurrentSort;
    if (_skAcData._slby == SelectBy::ENEMY) {
        at = EnemySkillTarget(_skAcData);
        if (at == -1) return;
    }
    Add_Single_DeBuff(_skAcData, "E0038A", 1, 1, at);
}

void BattleStory_BattleManager::Skill_Multiple_MarkAddDamage(SkillActionData _skAcData) {
    Add_Multiple_DeBuff(_skAcData, "E0038A", 1, 1);
}

void BattleStory_BattleManager::Skill_Multiple_ClearAllDebuff(SkillActionData _skAcData) {
    PlayCasterEffects(_skAcData, 0);
    Remove_Multiple_AllDeBuff(_skAcData);
}

void BattleStory_BattleManager::Skill_Single_ConReflectDamage(SkillActionData _skAcData, float _value1) {
    Add_Single_Buff(_skAcData, "E0041A", 1, static_cast<int>(std::trunc(_value1)), 0, false);
}

void BattleStory_BattleManager::Skill_Multiple_ConReflectDamage(SkillActionData _skAcData, float _value1) {
    Add_Multiple_Buff(_skAcData, "E0042A", 1, static_cast<int>(std::trunc(_value1)));
}

// ---- statuses

std::vector<Buff>* BattleStory_BattleManager::StatusOf(SkillActionData unit) {
    if (unit._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(unit._sort);
        return pet != nullptr ? &pet->Status : nullptr;
    }
    EnemyBattleData* enemy = EnemyAt(unit._wave, unit._sort);
    return enemy != nullptr ? &enemy->Status : nullptr;
}

namespace {

// Entry index of an effect list, or entry 0 where the skill placed a single effect.
int32_t EffectAt(const std::vector<int32_t>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
    return list.empty() ? Buff::kNoEffect : list[0];
}

}  // namespace

void BattleStory_BattleManager::AddOrRefresh(std::vector<Buff>& status, SkillActionData caster,
                                             const std::string& id, int level, int round, int k) {
    int32_t lasting = Buff::kNoEffect;
    if (caster._slby == SelectBy::PLAYER) {
        if (PetBattleData* pet = PetAt(caster._sort)) lasting = EffectAt(pet->SkillEffectConstPS, k);
    } else if (EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort)) {
        lasting = EffectAt(enemy->SkillEffectConstPS, k);
    }
    bool had = false;
    for (Buff& b : status) {
        if (b.ID != id) continue;
        // The old effect is not stopped: its new owner shows the status from now on.
        b.Round = round;
        b.BuffBelongs = lasting;
        had = true;
    }
    if (!had) status.push_back(Buff{id, level, round, lasting});
}

void BattleStory_BattleManager::PlayCasterEffects(SkillActionData caster, int index) {
    const std::vector<int32_t>* once = nullptr;
    const std::vector<int32_t>* lasting = nullptr;
    if (caster._slby == SelectBy::PLAYER) {
        if (PetBattleData* pet = PetAt(caster._sort)) {
            once = &pet->SkillEffectPS;
            lasting = &pet->SkillEffectConstPS;
        }
    } else if (EnemyBattleData* enemy = EnemyAt(caster._wave, caster._sort)) {
        once = &enemy->SkillEffectPS;
        lasting = &enemy->SkillEffectConstPS;
    }
    if (once == nullptr) return;
    for (const auto* list : {once, lasting}) {
        int32_t effect = EffectAt(*list, index);
        if (effect != Buff::kNoEffect)
            Emit({BattleEvent::Kind::EffectPlay, BattleEvent::Side::None, effect, "SkillEffect", {}, 0});
    }
}

void BattleStory_BattleManager::Add_Single_DeBuff(SkillActionData _skAcData, const std::string& _ID,
                                                  int _Level, int _Round, int _ATPSort) {
    std::vector<Buff>* target = nullptr;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyBattleData* enemy = EnemyAt(Wave, _ATPSort)) target = &enemy->Status;
    } else if (PetBattleData* pet = PetAt(_ATPSort)) {
        target = &pet->Status;
    }
    if (target == nullptr) return;
    AddOrRefresh(*target, _skAcData, _ID, _Level, _Round, _ATPSort);
    PlayCasterEffects(_skAcData, _ATPSort);
}

void BattleStory_BattleManager::Add_Multiple_DeBuff(SkillActionData _skAcData, const std::string& _ID,
                                                    int _Level, int _Round) {
    std::vector<int> living;
    if (_skAcData._slby == SelectBy::PLAYER) {
        if (EnemyAt(Wave, 0) == nullptr) return;
        auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            AddOrRefresh(line[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!line[i].IsDead) living.push_back(static_cast<int>(i));
        }
    } else {
        auto& cards = _petBattleInfo._petBattleData;
        for (size_t i = 0; i < cards.size(); ++i) {
            AddOrRefresh(cards[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!cards[i].IsDead) living.push_back(static_cast<int>(i));
        }
    }
    for (int i : living) PlayCasterEffects(_skAcData, i);
}

void BattleStory_BattleManager::Add_Single_Buff(SkillActionData _skAcData, const std::string& _ID, int _Level,
                                                int _Round, int _ATPSort, bool _isConditional) {
    SkillActionData receiver = _skAcData;
    if (_isConditional) receiver._sort = _ATPSort;
    std::vector<Buff>* target = StatusOf(receiver);
    if (target == nullptr) return;
    AddOrRefresh(*target, _skAcData, _ID, _Level, _Round, _ATPSort);
    PlayCasterEffects(_skAcData, _ATPSort);
}

void BattleStory_BattleManager::Add_Multiple_Buff(SkillActionData _skAcData, const std::string& _ID,
                                                  int _Level, int _Round) {
    std::vector<int> living;
    if (_skAcData._slby == SelectBy::PLAYER) {
        auto& cards = _petBattleInfo._petBattleData;
        for (size_t i = 0; i < cards.size(); ++i) {
            AddOrRefresh(cards[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!cards[i].IsDead) living.push_back(static_cast<int>(i));
        }
    } else {
        if (EnemyAt(_skAcData._wave, 0) == nullptr) return;
        auto& line = _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_skAcData._wave)];
        for (size_t i = 0; i < line.size(); ++i) {
            AddOrRefresh(line[i].Status, _skAcData, _ID, _Level, _Round, static_cast<int>(i));
            if (!line[i].IsDead) living.push_back(static_cast<int>(i));
        }
    }
    for (int i : living) PlayCasterEffects(_skAcData, i);
}

void BattleStory_BattleManager::Remove_Single_DeOrBuff(SelectBy _slcby, const std::string& _ID,
                                                       int Enemy_Wave, int Enemy_Sort, int Player_Sort,
                                                       bool) {
    if (_slcby == SelectBy::PLAYER) {
        if (PetBattleData* pet = PetAt(Player_Sort)) pet->RemoveDeOrBuff(_ID);
    } else if (EnemyBattleData* enemy = EnemyAt(Enemy_Wave, Enemy_Sort)) {
        enemy->RemoveDeOrBuff(_ID);
    }
}

void BattleStory_BattleManager::StopEffect(const Buff& record) {
    // A status from the episode has no effect to stop.
    if (record.BuffBelongs == Buff::kNoEffect) return;
    BattleEvent stop;
    stop.kind = BattleEvent::Kind::EffectStop;
    stop.slot = record.BuffBelongs;
    stop.name = record.ID;
    Emit(std::move(stop));
}

void BattleStory_BattleManager::ClearStatus(std::vector<Buff>& status) {
    for (const Buff& b : status) StopEffect(b);
    status.clear();
}

void BattleStory_BattleManager::Remove_Multiple_AllDeBuff(SkillActionData _skAcData) {
    auto clear = [this](std::vector<Buff>& status) {
        for (const std::string& id : DebuffList) {
            auto it = std::find_if(status.begin(), status.end(), [&](const Buff& b) { return b.ID == id; });
            if (it == status.end()) continue;
            StopEffect(*it);
            status.erase(it);
        }
    };
    if (_skAcData._slby == SelectBy::PLAYER) {
        for (PetBattleData& card : _petBattleInfo._petBattleData) clear(card.Status);
        return;
    }
    if (EnemyAt(Wave, 0) == nullptr) return;
    for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(Wave)]) {
        clear(enemy.Status);
        // Without its record a sleeper would never wake: no hit could use up its last round.
        if (!StatusRounds::Has(enemy.Status, "E0026A")) enemy.Is_Sleep = false;
    }
}

void BattleStory_BattleManager::RemoveDeadEnemyDBuff(int _wave, int _sort) {
    if (EnemyBattleData* enemy = EnemyAt(_wave, _sort)) ClearStatus(enemy->Status);
}

void BattleStory_BattleManager::RemoveDeadEnemyDBuff(int _wave) {
    if (EnemyAt(_wave, 0) == nullptr) return;
    for (EnemyBattleData& enemy : _enemyBattleInfo._enemyBattleData[static_cast<size_t>(_wave)])
        ClearStatus(enemy.Status);
}

void BattleStory_BattleManager::RemoveDeadPetDBuff(int PetSort) {
    if (PetBattleData* pet = PetAt(PetSort)) ClearStatus(pet->Status);
}

void BattleStory_BattleManager::CheckBuffState(SkillActionData _skAcData) {
    // An enemy's rounds are the current enemy's: only the front enemy acts.
    if (_skAcData._slby == SelectBy::ENEMY) {
        _skAcData._wave = Wave;
        _skAcData._sort = CurrentSort;
    }
    std::vector<Buff>* status = StatusOf(_skAcData);
    if (status == nullptr) return;
    // Each status held when the tick begins takes one turn; what moves or arrives meanwhile waits.
    const std::vector<Buff> held = *status;
    for (const Buff& record : held) {
        status = StatusOf(_skAcData);
        if (!StatusRounds::Has(*status, record.ID)) continue;  // cleared by an earlier turn
        if (record.ID == "E0005A")
            ConSkill_MaxHPDamage(_skAcData);
        else if (record.ID == "E0028A")
            ConSkill_SpeedDownThird(_skAcData);
        else if (record.ID == "E0030A")
            ConSkill_SpeedDownFifth(_skAcData);
        else if (record.ID == "E0036A")
            ConSkill_SpeedUpSecFifth(_skAcData);
    }
}

void BattleStory_BattleManager::ConSkill_MaxHPDamage(SkillActionData _skAcData) {
    if (_skAcData._slby == SelectBy::PLAYER) {
        PetBattleData* pet = PetAt(_skAcData._sort);
        if (pet == nullptr) return;
        const auto damage = static_cast<int32_t>(static_cast<int64_t>(pet->MaxHP) * 5 / 100);
        pet->DoHPValue(-damage);
        pet->DoHpValueTween();
        pet->RemoveDeOrBuff("E0005A");
        // A fall by its own status is a fall like any other: no acting at 0 HP.
        if (pet->HP == 0 && !pet->IsDead) scheduler_.Start(PlayerHurtAnim(_skAcData._sort, false));
        return;
    }
    EnemyBattleData* enemy = EnemyAt(_skAcData._wave, _skAcData._sort);
    if (enemy == nullptr) return;
    const auto damage = static_cast<int32_t>(static_cast<int64_t>(enemy->MaxHP) * 5 / 100);
    enemy->DoHPValue(-damage);
    _enemyBattleInfo.DoHpValueTween(_skAcData._wave, _skAcData._sort, false, -1);
    enemy->RemoveDeOrBuff("E0005A");
}

void BattleStory_BattleManager::ConSkill_SpeedRestore(SkillActionData _skAcData, const char* id,
                                                      float divisor, bool flagsCD) {
    std::vector<Buff>* status = StatusOf(_skAcData);
    if (status == nullptr) return;
    const Buff* record = StatusRounds::First(*status, id);
    if (record == nullptr) return;
    float* spd = nullptr;
    if (_skAcData._slby == SelectBy::PLAYER)
        spd = &PetAt(_skAcData._sort)->SPD;
    else
        spd = &EnemyAt(_skAcData._wave, _skAcData._sort)->SPD;
    if (record->Round == 1) *spd = *spd / divisor * 100;
    if (flagsCD) (_skAcData._slby == SelectBy::PLAYER ? _isPlayerCDChange : _isEnemyCDChange) = true;
    Remove_Single_DeOrBuff(_skAcData._slby, id, _skAcData._wave, _skAcData._sort, _skAcData._sort, true);
}

void BattleStory_BattleManager::ConSkill_SpeedDownThird(SkillActionData _skAcData) {
    ConSkill_SpeedRestore(_skAcData, "E0028A", 70, true);
}

void BattleStory_BattleManager::ConSkill_SpeedDownFifth(SkillActionData _skAcData) {
    ConSkill_SpeedRestore(_skAcData, "E0030A", 50, true);
}

void BattleStory_BattleManager::ConSkill_SpeedUpSecFifth(SkillActionData _skAcData) {
    ConSkill_SpeedRestore(_skAcData, "E0036A", 125, false);
}

void BattleStory_BattleManager::ConSkill_Reflect(const char* id, float share, SelectBy _slcby, int Enemy_Wave,
                                                 int Enemy_Sort, int Player_Sort, float _value) {
    PetBattleData* pet = PetAt(Player_Sort);
    EnemyBattleData* enemy = EnemyAt(Enemy_Wave, Enemy_Sort);
    if (pet == nullptr || enemy == nullptr) return;
    if (_slcby == SelectBy::ENEMY) {
        if (!StatusRounds::Has(pet->Status, id)) return;
        enemy->DoHPValue(-static_cast<int32_t>(std::trunc(static_cast<float>(enemy->ATK) * _value * share)));
        _enemyBattleInfo.DoHpValueTween(Enemy_Wave, Enemy_Sort, false, -1);
        scheduler_.Start(EnenyHurtShakeDelay(0));
        pet->RemoveDeOrBuff(id);
        return;
    }
    if (!StatusRounds::Has(enemy->Status, id)) return;
    pet->DoHPValue(-static_cast<int32_t>(std::trunc(static_cast<float>(pet->ATK) * _value * share)));
    pet->DoHpValueTween();
    scheduler_.Start(PlayerHurtAnim(Player_Sort, true));
    enemy->RemoveDeOrBuff(id);
}

void BattleStory_BattleManager::ConSkill_ReflectDamageForth(SelectBy _slcby, int Enemy_Wave, int Enemy_Sort,
                                                            int Player_Sort, float _value) {
    ConSkill_Reflect("E0041A", 0.4f, _slcby, Enemy_Wave, Enemy_Sort, Player_Sort, _value);
}

void BattleStory_BattleManager::ConSkill_ReflectDamageFifth(SelectBy _slcby, int Enemy_Wave, int Enemy_Sort,
                                                            int Player_Sort, float _value) {
    ConSkill_Reflect("E0042A", 0.5f, _slcby, Enemy_Wave, Enemy_Sort, Player_Sort, _value);
}

}  // namespace Quorvale::Battle
