/*
 * Sets up a battle from an episode record and the data tables, and holds its auto and speed
 * switches. Create has the episode checked, constructs the manager and runs InitailBattle, which
 * fills the enemy waves, the pet cards and both power pools, and applies the saved switches last.
 * For each combatant, a Fill method copies the pawn's numbers, then a SetUp method places its
 * effects in the shared effects_ and stores their handles on the combatant. The skill table is
 * therefore loaded in the constructor, before effects are placed.
 */
#include "combat/BattleStory_BattleManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "combat/EpisodeCheck.h"
#include "data/prefs/UserLangData.h"
#include "data/tables/ConstSkillEffect.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/platform/Log.h"

namespace Quorvale::Battle {
namespace {

// Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
float WholePart(float v) { return std::trunc(v); }

// Converting a float outside the integer range is undefined, so such values are pinned to the
// nearest end first. The comparisons are negated so that NaN, which fails every comparison, takes
// the first branch and gives INT32_MIN.
int32_t WholeInt(float v) {
    float t = std::trunc(v);
    if (!(t > static_cast<float>(INT32_MIN))) return INT32_MIN;
    if (!(t < static_cast<float>(INT32_MAX))) return INT32_MAX;
    return static_cast<int32_t>(t);
}

}  // namespace

// On a refusal the battle pointer stays null and the reason is in refusal. The tables are tested
// first because the episode check dereferences them.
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
    // The constructor is private, so std::make_unique could not call it.
    built.battle.reset(new BattleStory_BattleManager(std::move(inputs)));
    built.battle->InitailBattle();
    return built;
}

// Takes over the contents of inputs but only borrows the tables and the sink, which have to
// outlive the battle.
BattleStory_BattleManager::BattleStory_BattleManager(Inputs inputs)
    : episode_JsonBundle(std::move(inputs.episode)),
      tables_(inputs.tables),
      sink_(inputs.sink),
      clips_(std::move(inputs.clips)),
      floorSprites_(std::move(inputs.floorSprites)),
      battleBgSprites_(std::move(inputs.battleBgSprites)),
      text_(std::move(inputs.text)),
      _qzvJs(kSettingsFolder, kSettingsFile, BattleSettingData{}),
      random_(inputs.seed),
      effects_(std::move(inputs.effectTemplates), EpisodeCheck::kMaxEnemiesPerWave, kPetCards) {
    // Set before InitailBattle, which may already start the auto loop.
    scheduler_.SetResumeOrder(engine::TaskScheduler::ResumeOrder::Creation);
    _enemyBattleInfo.sink = sink_;
    _enemyBattleInfo.Floor.assign(EpisodeCheck::kMaxEnemiesPerWave, std::string());
    _enemyBattleInfo.SpriteRd.assign(EpisodeCheck::kMaxEnemiesPerWave, std::string());
    SetSkillEffectData(inputs.skillTable);
    // Both callbacks capture this; that holds because the class can't be copied, so the battle
    // stays at one address.
    playerAttackAction = [this](int slot) { DoPlayerAttackAction(slot); };
    playerSkillAction = [this](const std::string& id, int slot) {
        DoPlayerSkillAction(id, {SelectBy::PLAYER, slot, -1});
    };
}

// The destructor body runs before any field is destroyed, so the tasks are stopped while
// everything they refer to still exists.
BattleStory_BattleManager::~BattleStory_BattleManager() { scheduler_.StopAll(); }

// Without a sink the event is dropped and the rules run on unchanged.
void BattleStory_BattleManager::Emit(BattleEvent event) {
    if (sink_ != nullptr) sink_->OnBattleEvent(event);
}

void BattleStory_BattleManager::SetSkillEffectData(const std::vector<SkillEffectData>& rows) {
    for (const SkillEffectData& row : rows) {
        if (IsMultiTargetStatus(row.skillType)) multiTargetRows_.push_back(row.skillId);
        // A short row would read numbers it lacks; without an entry its skill acts as unknown.
        if (row.values.size() < ValuesRead(row.skillType)) {
            engine::Log::Warning("BattleStory_BattleManager: skill " + row.skillId + " has " +
                                 std::to_string(row.values.size()) + " values, its kind reads " +
                                 std::to_string(ValuesRead(row.skillType)) + "; row refused");
            continue;
        }
        // When an id occurs twice, the later accepted row replaces the earlier one.
        EffectDataList[row.skillId] = EffectData{row.skillType, row.values};
    }
}

// ---- set-up

std::string BattleStory_BattleManager::IfExistConstSkillEffect(std::string_view id) {
    return ConstSkillEffect::Of(id);
}

float BattleStory_BattleManager::CalculateASPD(float _speed) {
    float r = _speed * _speed / 10000.f;
    r = std::min(r, 1.f);
    float t = 5.f / (r + 1.f);
    // Four decimals in double precision, ties to the even digit (the default rounding mode).
    double scaled = std::nearbyint(static_cast<double>(t) * 10000.0);
    return static_cast<float>(scaled / 10000.0);
}

// Prefers the level's own background and falls back to the chapter's picture, or to an empty name
// when neither is found.
std::string BattleStory_BattleManager::DefaultBackground() const {
    int chapter = episode_JsonBundle.Chapter;
    if (CombatLevelData* row = tables_->GetCombatLevelData(chapter, episode_JsonBundle.Level)) {
        if (!row->BattleBackground.empty()) return row->BattleBackground;
    }
    // Chapters up to 99 use the entry one past their number, so 3 reads entry 4; higher ones use
    // the remainder, so 103 reads entry 3. An index outside the list is rejected below.
    int64_t entry = chapter <= 99 ? static_cast<int64_t>(chapter) + 1 : chapter % 100;
    const auto& chapters = tables_->CombatChapter;
    if (chapters && entry >= 0 && entry < static_cast<int64_t>(chapters->combatChapterDatas.size()))
        return chapters->combatChapterDatas[static_cast<size_t>(entry)].spriteBackGround;
    return {};
}

// Copies the episode's numbers as whole values. The pet row is used without a null test, so this
// relies on the check made in Create.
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
    // A cooldown that cuts to 0 is replaced by one worked out from the speed. An AttackCD of 0.8
    // with speed 50 gives 4 seconds, while 3.7 simply gives 3. IsCD_Normal below looks at the cut
    // value, so the replaced one does not set it.
    enemy.ATKCD = cd != 0 ? cd : CalculateASPD(enemy.SPD);
    enemy.Status = pawn.Status;
    // Statuses brought in by the record start with no effect copy attached, since this battle's
    // copies have handles of their own.
    for (Buff& b : enemy.Status) b.BuffBelongs = Buff::kNoEffect;
    // Tests the cut HP, the same number stored above, so 0.5 counts as fallen and a living enemy
    // can't show HP 0.
    enemy.IsDead = WholeInt(pawn.HP) == 0;
    enemy.IsCD_Normal = cd > 0;
    enemy.Boss = pawn.Boss;
    enemy.Floor = pawn.Floor;
}

// Fills one card, or leaves it empty and fallen when the pawn's id has no pet row. Unlike an
// enemy, a pet keeps a cooldown of 0 as it is.
void BattleStory_BattleManager::FillPet(PetBattleData& card, const Pawn_JsonBundle& pawn) {
    card.sink = sink_;
    // Each card points at the same pool value, so a change to the pool is seen by every card at
    // once.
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
    // The guard avoids dividing by a maximum of 0. The bar takes the exact ratio, while the text
    // and the stored HP use the cut number.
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

bool BattleStory_BattleManager::IsMultiTargetStatus(SkillType type) {
    switch (type) {
        case SkillType::Multiple_Sleep:
        case SkillType::Multiple_ConSpeedDown:
        case SkillType::Multiple_Defense:
        case SkillType::Multiple_MarkAddDamage:
        case SkillType::Multiple_ConReflectDamage:
            return true;
        default:
            return false;
    }
}

namespace {

// Effect id used for the normal attack of a pawn whose IDNormal is empty.
constexpr const char* kDefaultNormal = "E0000";

}  // namespace

// The enemy must already be in the line-up, as it is looked up by position and used without a null
// test. Effects are placed first and then found or registered, because both of those steps need
// the copies to exist.
void BattleStory_BattleManager::SetUpEnemyEffects(int wave, int sort) {
    using Side = SkillEffectPlacement::Side;
    EnemyBattleData& enemy = *EnemyAt(wave, sort);
    const bool multi =
        std::find(multiTargetRows_.begin(), multiTargetRows_.end(), enemy.IDSkill) != multiTargetRows_.end();
    const std::string normal = enemy.IDNormal.empty() ? kDefaultNormal : enemy.IDNormal;
    effects_.Place(Side::Enemy, enemy.SkillTargetType, enemy.IDSkill, multi, sort);
    // The lasting effect is placed with the multi flag of the skill it comes from, so the two
    // spread over the targets in the same way.
    effects_.Place(Side::Enemy, enemy.SkillTargetType, enemy.IDConstSkill, multi, sort);
    effects_.Place(Side::Enemy, 0, normal, false, sort);
    // Its normal attack lands on the card it strikes, lower and smaller there.
    for (size_t i = 0; i < kPetCards; ++i) {
        const auto found =
            effects_.Find({SkillEffectPlacement::AnchorKind::PetCard, static_cast<int32_t>(i)}, normal);
        for (int32_t handle : found) {
            SkillEffectPlacement::Copy* copy = effects_.At(handle);
            // These are fixed values, not offsets, so a copy found again for a later enemy with
            // the same normal effect is not moved or shrunk a second time.
            copy->localPosition = std::array<float, 3>{0, -50, 0};
            copy->localScale = 60;
        }
        // The enemy keeps one handle per card, since its strike may fall on a different card each
        // time; of several copies the last one is taken.
        if (!found.empty() && i < enemy.NormalATK_Effect.size()) enemy.NormalATK_Effect[i] = found.back();
    }
    AddListSkillEffect_Enemy(enemy.SkillTargetType, enemy.IDSkill, enemy.IDSkill, wave, sort, false);
    AddListSkillEffect_Enemy(enemy.SkillTargetType, enemy.IDConstSkill, enemy.IDSkill, wave, sort, true);
}

// The pet counterpart of SetUpEnemyEffects, called for filled cards only. A pet's normal attack
// plays at the common enemy anchor, so one handle is enough where an enemy needs one per card.
void BattleStory_BattleManager::SetUpPetEffects(int slot) {
    using Side = SkillEffectPlacement::Side;
    PetBattleData& card = *PetAt(slot);
    const bool multi =
        std::find(multiTargetRows_.begin(), multiTargetRows_.end(), card.IDSkill) != multiTargetRows_.end();
    const std::string normal = card.IDNormal.empty() ? kDefaultNormal : card.IDNormal;
    effects_.Place(Side::Player, card.SkillTargetType, card.IDSkill, multi, slot);
    effects_.Place(Side::Player, card.SkillTargetType, card.IDConstSkill, multi, slot);
    effects_.Place(Side::Player, 1, normal, false, slot);
    const auto found = effects_.Find({SkillEffectPlacement::AnchorKind::EnemyFather, -1}, normal);
    if (!found.empty()) card.NormalATK_Effect = found.back();
    AddListSkillEffect_Player(card.SkillTargetType, card.IDSkill, card.IDSkill, slot, false);
    AddListSkillEffect_Player(card.SkillTargetType, card.IDConstSkill, card.IDSkill, slot, true);
}

// The kind is looked up under the skill's own id even when the lasting effect is being registered,
// so both follow the same row. A skill without a row counts as not side-wide. Handles are
// appended, so a second call for the same effect would add to the list instead of replacing it.
void BattleStory_BattleManager::AddListSkillEffect_Enemy(int _skillTargetType, const std::string& _skillID,
                                                         const std::string& _mSkillId, int _Wave, int _Sort,
                                                         bool _isConstSkill) {
    EnemyBattleData* enemy = EnemyAt(_Wave, _Sort);
    if (enemy == nullptr) return;
    auto row = EffectDataList.find(_mSkillId);
    const bool multi = row != EffectDataList.end() && IsMultiTargetStatus(row->second.skillType);
    auto handles =
        effects_.Register(SkillEffectPlacement::Side::Enemy, _skillTargetType, _skillID, multi, _Sort);
    auto& list = _isConstSkill ? enemy->SkillEffectConstPS : enemy->SkillEffectPS;
    list.insert(list.end(), handles.begin(), handles.end());
}

void BattleStory_BattleManager::AddListSkillEffect_Player(int _skillTargetType, const std::string& _skillID,
                                                          const std::string& mSkillId, int _Sort,
                                                          bool _isConstSkill) {
    engine::Log::Warning(_skillID);
    PetBattleData* card = PetAt(_Sort);
    if (card == nullptr) return;
    auto row = EffectDataList.find(mSkillId);
    const bool multi = row != EffectDataList.end() && IsMultiTargetStatus(row->second.skillType);
    auto handles =
        effects_.Register(SkillEffectPlacement::Side::Player, _skillTargetType, _skillID, multi, _Sort);
    // Lasting effects are kept apart from the one-off ones, so that each list can be indexed by
    // target on its own.
    auto& list = _isConstSkill ? card->SkillEffectConstPS : card->SkillEffectPS;
    list.insert(list.end(), handles.begin(), handles.end());
}

// Order matters here: combatants exist before their effects are placed, the player's pool is
// filled before the cards are released, and the saved switches come last because they may start a
// task and send events.
void BattleStory_BattleManager::InitailBattle() {
    QZV_Script::QZVJsonManager<UserLangData> lang(kSettingsFolder, "userLang", UserLangData{});
    auto chosen = lang.Load();
    // The button texts are replaced only if a language has been saved and a lookup function was
    // given; an empty translation keeps the default.
    if (chosen && !chosen->userLang.empty() && text_) {
        if (std::string t = text_("Confirm"); !t.empty()) strbtnConfirm = t;
        if (std::string t = text_("Cacnel"); !t.empty()) strbtnCacnel = t;
    }
    std::string fallback = DefaultBackground();
    const auto& waves = episode_JsonBundle.Monster;
    for (size_t w = 0; w < waves.size(); ++w) {
        auto& line = _enemyBattleInfo._enemyBattleData.emplace_back();
        for (size_t s = 0; s < waves[w].size(); ++s) {
            FillEnemy(line.emplace_back(), waves[w][s]);
            // Called after the enemy has been added, since it finds the enemy by wave and
            // position.
            SetUpEnemyEffects(static_cast<int>(w), static_cast<int>(s));
        }
        // The enemies share one pool across all waves, so it goes back to 0 before each pass fills
        // it from the episode.
        _enemyBattleInfo.PowerValue = 0;
        _enemyBattleInfo.DoPowerValue(episode_JsonBundle.EnemyPower);
        // Relies on the episode naming a background for each wave. A name the scene does not hold
        // is replaced by the default one.
        const std::string& wanted = episode_JsonBundle.BBG[w];
        bool held =
            std::find(battleBgSprites_.begin(), battleBgSprites_.end(), wanted) != battleBgSprites_.end();
        _enemyBattleInfo.Background.push_back(held ? wanted : fallback);
    }
    // Every card is shown; one without a Pet entry is an empty card.
    const auto& pets = episode_JsonBundle.Pet;
    Pawn_JsonBundle none;
    none.ID = -1;
    // Sized once, before any card is filled, so the cards don't move while references to them are
    // in use. Pets beyond the last card are ignored.
    _petBattleInfo._petBattleData.resize(kPetCards);
    for (size_t i = 0; i < kPetCards; ++i) {
        PetBattleData& card = _petBattleInfo._petBattleData[i];
        card.slot = static_cast<int32_t>(i);
        FillPet(card, i < pets.size() ? pets[i] : none);
        // An empty card takes no part, so it places nothing.
        if (!card.IsEmpty()) SetUpPetEffects(static_cast<int>(i));
    }
    // A pool from outside the range starts at its nearest end.
    _petBattleInfo.PowerValue = 0;
    _petBattleInfo.DoPowerValue(episode_JsonBundle.PlayerPower);
    _petBattleInfo.PetPowerFill.Set(_petBattleInfo.PowerValue / PetBattleInfo::kMaxPower);
    // The cards' buttons start as the release rule leaves them.
    for (PetBattleData& card : _petBattleInfo._petBattleData) {
        // Needs the finished pool value, so it can't be done while the cards are being filled
        // above.
        if (!card.IsEmpty()) card.Release(_petBattleInfo.PowerValue);
    }

    if (auto saved = _qzvJs.Load()) {
        // Both calls are toggles and both switches start off, so a single call turns one on. Each
        // also writes the settings back to the file.
        if (saved->IsAutoBattle) AutoBattle();
        if (saved->IsSpeedUp) SpeedUpBattle();
    }
    _isBattleInitialDone = true;
}

// Flips the auto switch, saves it, and starts the auto loop if needed. Switching off does not stop
// the task from here.
void BattleStory_BattleManager::AutoBattle() {
    IsAuto = !IsAuto;
    // Both switches are written together, so saving one does not lose the other.
    BsData = {IsAuto, IsBattleSpeedUp};
    _qzvJs.InputData = BsData;
    _qzvJs.Save();
    if (IsAuto) {
        _petBattleInfo.AutoTextWhite = true;
        _petBattleInfo.AutoBattleImage = 1;
        // The loop from an earlier switch-on may still be running; starting another beside it
        // would have two loops acting for the player.
        if (!scheduler_.IsRunning(autoTask_)) autoTask_ = scheduler_.Start(AutoBattleIE());
    } else {
        _petBattleInfo.AutoTextWhite = false;
        _petBattleInfo.AutoBattleImage = 0;
    }
    Emit({BattleEvent::Kind::Picture, BattleEvent::Side::Pet, -1, "AutoBattleImage",
          IsAuto ? "AutoBattleSprite_1" : "AutoBattleSprite_0", 0});
}

// Flips between normal and raised speed. SpeedRate is set outright, while the animator and
// particle speeds are multiplied by a factor.
void BattleStory_BattleManager::SpeedUpBattle() {
    IsBattleSpeedUp = !IsBattleSpeedUp;
    BsData = {IsAuto, IsBattleSpeedUp};
    _qzvJs.InputData = BsData;
    _qzvJs.Save();
    // Each pair of factors cancels out: 1.6 times 0.625 is 1, and 100 times 0.01 is 1. Switching
    // on and off again thus brings a speed back to its start, up to float rounding, so a change to
    // one factor needs its partner changed as well.
    float animatorFactor = IsBattleSpeedUp ? kSpeedUpRate : 0.625f;
    float particleFactor = IsBattleSpeedUp ? 100.f : 0.01f;
    _petBattleInfo.SpeedRateText = IsBattleSpeedUp ? "2" : "1";
    SpeedRate = IsBattleSpeedUp ? kSpeedUpRate : 1.f;
    animatorSpeed *= animatorFactor;
    skillParticleSpeed *= particleFactor;
    Emit({BattleEvent::Kind::Text, BattleEvent::Side::Pet, -1, "SpeedRateText", _petBattleInfo.SpeedRateText,
          0});
    // The events carry the factor of this change, not the resulting speed, so a receiver has to
    // multiply what it already has and must not miss or repeat one.
    Emit({BattleEvent::Kind::Speed, BattleEvent::Side::None, -1, "Animators", {}, animatorFactor});
    Emit({BattleEvent::Kind::Speed, BattleEvent::Side::None, -1, "SkillParticles", {}, particleFactor});
}

}  // namespace Quorvale::Battle
