// The battle's presentation: what the battle asks to play, and the head-up display redrawn from
// its state.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "combat/BattleStory_BattleManager.h"
#include "combat/SceneManager_BattleStory.h"
#include "combat/SkillEffectPlacement.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/standins/AudioClip.h"
#include "engine/standins/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/ui/UIEventManager.h"

namespace Quorvale::Battle {

namespace {

// A picture named "<array>_<n>" is entry n of that array of the scene; any other name is itself.
template <size_t N>
std::string Pick(const std::string& name, const char* array, const std::array<std::string, N>& pictures) {
    // With array "NormalOrBossSprite" the prefix is "NormalOrBossSprite_", so the name
    // "NormalOrBossSprite_1" gives entry 1, "battle/icon_boss". A plain asset name such as
    // "battle/icon_boss" lacks the prefix and is returned unchanged.
    std::string prefix = std::string(array) + "_";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test.
    if (name.rfind(prefix, 0) != 0) return name;
    size_t n = 0;
    auto [p, ec] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), n);
    // A missing number or an index past the end falls back to the name as given, so with two
    // pictures "_2" is not looked up. This keeps the array access below in range.
    if (ec != std::errc() || n >= N) return name;
    return pictures[n];
}

// This helper and the ones after it ignore an unset reference, so callers can run through a whole
// card or slot without testing which parts the scene has wired up.
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.get()) i->sprite = sprite;
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->text = text;
}

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (engine::Image* i = image.get()) i->setFillAmount(fill);
}

// A bar runs to its value over kBarSeconds, as its tween would, rather than jump.
constexpr float kBarSeconds = 0.25f;
// Expects to be called once per frame with that frame's time. The rate is fixed at one full bar
// per kBarSeconds, so smaller changes finish sooner: half a bar takes 0.125 seconds.
void RunFill(const engine::Ref<engine::Image>& image, float fill, float dt) {
    engine::Image* i = image.get();
    if (i == nullptr) return;
    float step = dt / kBarSeconds;
    float now = i->fillAmount();
    // The clamp limits the move in both directions and lands exactly on the target when it is
    // nearer than one step. With dt 0.05 the step is 0.2, so a bar at 1.0 heading for 0.5 goes to
    // 0.8, 0.6 and then 0.5. dt must not be negative, or the clamp's bounds would be reversed.
    i->setFillAmount(now + std::clamp(fill - now, -step, step));
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha, bool blocks) {
    if (engine::CanvasGroup* g = group.get()) {
        g->setAlpha(alpha);
        g->blocksRaycasts = blocks;
    }
}

void SetPressable(const engine::Ref<engine::Button>& button, bool pressable) {
    if (engine::Button* b = button.get()) b->interactable = pressable;
}

// Scales the speed the animator has now, so a change is undone by sending the inverse factor.
// After a factor of 0 no later factor can bring the speed back.
void Multiply(const engine::Ref<engine::Animator>& anim, float factor) {
    if (engine::Animator* a = anim.get()) a->speed *= factor;
}

}  // namespace

void SceneManager_BattleStory::CollectEffectTemplates() {
    // The table is rebuilt from nothing on each call, so a repeated call does not double the
    // entries. It also ends up empty when the bundle manager or its table is absent.
    All_SkillEffectPS.clear();
    AssetBundleManager* bundles = AssetBundleManager::instance();
    if (bundles == nullptr || bundles->_Assetbundle == nullptr) return;
    for (const auto& [name, bundle] : *bundles->_Assetbundle) {
        // Bundles with "scene/" anywhere in their name, and entries without a loaded bundle, are
        // passed over without a log line.
        if (name.find("scene/") != std::string::npos || !bundle) continue;
        size_t slash = name.find('/');
        // The asset name is the second part of the bundle name, in upper case: "skill/fire01/a"
        // gives "fire01/a", then "fire01", then "FIRE01". A name without a slash gives an empty
        // asset, which is logged below as a bundle without an effect.
        std::string asset = slash == std::string::npos ? std::string() : name.substr(slash + 1);
        asset = asset.substr(0, asset.find('/'));
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold for bytes outside ASCII.
        for (char& ch : asset) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        auto fx = asset.empty() ? std::nullopt : bundle->LoadEffect(asset);
        if (!fx) {
            engine::Log::Error("bundle = " + name + " 子資源包沒有ParticleSystem。");
            continue;
        }
        All_SkillEffectPS.push_back({asset, fx->loop, fx->duration, fx->simulationSpeed});
    }
}

engine::Object* SceneManager_BattleStory::AnchorOf(int kind, int32_t slot) const {
    using K = SkillEffectPlacement::AnchorKind;
    // The kind arrives as a plain int. A value that matches none of the cases falls out of the
    // switch to the final nullptr.
    auto k = static_cast<K>(kind);
    bool inRange = slot >= 0;
    switch (k) {
        case K::EnemySlot:
            return inRange && static_cast<size_t>(slot) < kEnemySlots
                       ? EnemySkillSub[static_cast<size_t>(slot)].get()
                       : nullptr;
        case K::PetCard:
            return inRange && static_cast<size_t>(slot) < kPetCards
                       ? _PetBattleInfo.cards[static_cast<size_t>(slot)].PlayerSkillSub.get()
                       : nullptr;
        // The two side-wide anchors ignore the slot, so a copy may carry a negative one here,
        // while the slot kinds above reject it.
        case K::EnemyFather:
            return EnemySkillFather.get();
        case K::PlayerFather:
            return PlayerSkillFather.get();
    }
    return nullptr;
}

void SceneManager_BattleStory::PlaceEffects() {
    effects_.clear();
    if (!_battleManager) return;
    const auto& copies = _battleManager->Effects().Copies();
    // Sized before the loop so that a handle can be used as an index straight away, in whatever
    // order the copies come. Handles are expected to run from 0 to the count minus one: with three
    // copies, 0, 1 and 2 are accepted and 3 is logged and skipped.
    effects_.resize(copies.size());
    for (const SkillEffectPlacement::Copy& c : copies) {
        const EffectTemplate* t = nullptr;
        // The search does not stop at the first match, so if two bundles yield the same name, the
        // later entry is used.
        for (const EffectTemplate& e : All_SkillEffectPS)
            if (e.name == c.templateName) t = &e;
        engine::Object* anchor = AnchorOf(static_cast<int>(c.anchor.kind), c.anchor.slot);
        if (t == nullptr || anchor == nullptr || c.handle < 0 ||
            static_cast<size_t>(c.handle) >= effects_.size()) {
            engine::Log::Error("SceneManager_BattleStory: effect copy " + c.name +
                               " has no template or anchor");
            continue;
        }
        engine::Object* o = world().CreateObject(c.name, anchor);
        // Position and scale are optional in a copy; where one is absent the new object keeps the
        // value it was created with. The scale is a single number applied to the three axes alike.
        if (c.localPosition)
            o->localPosition = {(*c.localPosition)[0], (*c.localPosition)[1], (*c.localPosition)[2]};
        if (c.localScale) o->localScale = {*c.localScale, *c.localScale, *c.localScale};
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->loop = t->loop;
        ps->duration = t->duration;
        ps->simulationSpeed = t->simulationSpeed;
        effects_[static_cast<size_t>(c.handle)] = engine::Ref<engine::ParticleSystem>(ps);
    }
}

engine::ParticleSystem* SceneManager_BattleStory::effect(int32_t handle) const {
    // The negative test has to come first, because a negative handle cast to size_t would become a
    // huge index. A handle in range can still return null if its copy was not placed.
    if (handle < 0 || static_cast<size_t>(handle) >= effects_.size()) return nullptr;
    return effects_[static_cast<size_t>(handle)].get();
}

void SceneManager_BattleStory::PlayEffect(const BattleEvent& e) {
    // For effect events the slot field carries the copy's handle, not a position in the line-up.
    engine::ParticleSystem* ps = effect(e.slot);
    if (ps == nullptr) {
        engine::Log::Warning("SceneManager_BattleStory: no effect copy " + std::to_string(e.slot));
        return;
    }
    if (e.kind == BattleEvent::Kind::EffectPlay) {
        ps->Play(true);
    } else {
        ps->Stop(true, true);
    }
}

engine::Animator* SceneManager_BattleStory::AnimatorFor(const BattleEvent& e) const {
    auto slot = [&](size_t n) { return e.slot >= 0 && static_cast<size_t>(e.slot) < n; };
    const std::string& n = e.name;
    // The scene-wide animators are matched before the slot is looked at, so their events may carry
    // any slot and side.
    if (n == "BattleStartAnim") return _AnimGroup.BattleStartAnim.get();
    if (n == "ScreenAnim") return _AnimGroup.ScreenAnim.get();
    if (n == "EnemyCirShaAnim") return _AnimGroup.EnemyCirShaAnim.get();
    // "EnemyUnitAnim" exists on the enemy side alone, so the name is enough to enter this branch.
    // "DamageTextAnim" exists on both sides, and there the event's side decides which one is
    // meant.
    if (e.side == BattleEvent::Side::Enemy || n == "EnemyUnitAnim") {
        if (!slot(kEnemySlots)) return nullptr;
        auto k = static_cast<size_t>(e.slot);
        if (n == "EnemyUnitAnim") return _AnimGroup.EnemyUnitAnim[k].get();
        if (n == "DamageTextAnim") return _EnemyBattleInfo.DamageTextAnim[k].get();
        return nullptr;
    }
    if (!slot(kPetCards)) return nullptr;
    const PetCard& card = _PetBattleInfo.cards[static_cast<size_t>(e.slot)];
    if (n == "playerUnitAnim") return card.playerUnitAnim.get();
    if (n == "playerUnitSkillHintAnim") return card.playerUnitSkillHintAnim.get();
    if (n == "playerUnitSkillUseAnim") return card.playerUnitSkillUseAnim.get();
    if (n == "DamageTextAnim") return card.DamageTextAnim.get();
    if (n == "skillFrame" || n == "SkillFrame") return card.skillFrameAnim.get();
    return nullptr;
}

void SceneManager_BattleStory::PlayAnimatorEvent(const BattleEvent& e) {
    engine::Animator* anim = AnimatorFor(e);
    if (anim == nullptr) {
        engine::Log::Warning("SceneManager_BattleStory: no animator " + e.name + " for slot " +
                             std::to_string(e.slot));
        return;
    }
    // The text is a trigger name for AnimTrigger and is handed to Play for AnimPlay, the other
    // kind OnBattleEvent sends here.
    if (e.kind == BattleEvent::Kind::AnimTrigger) {
        anim->SetTrigger(e.text);
    } else {
        anim->Play(e.text);
    }
}

void SceneManager_BattleStory::PlaySound(const BattleEvent& e) {
    GameLoop* shell = GameLoop::Instance();
    AudioController* audio = shell != nullptr ? shell->audioController() : nullptr;
    if (audio == nullptr) return;
    auto type =
        e.name == "Music" ? AudioController::AudioType::Music : AudioController::AudioType::SoundEffect;
    // The event has no separate flag for looping, so its float value serves as one: 1 loops and 0
    // plays once.
    bool loop = e.value > 0.5f;
    // A number names one of the shell's own clips; anything else is a clip asset.
    int index = 0;
    auto [p, ec] = std::from_chars(e.text.data(), e.text.data() + e.text.size(), index);
    // The whole text must be digits to count as a number: "12" plays clip 12, while "12_hit" stops
    // at the underscore and is taken as an asset name. Empty text fails the parse and then the
    // test below, so nothing is played.
    if (ec == std::errc() && p == e.text.data() + e.text.size()) {
        audio->PlayAudio(type, index, loop);
    } else if (!e.text.empty()) {
        audio->PlayAudioSP(type, engine::AudioClip(e.text, 1.0), loop);
    }
}

void SceneManager_BattleStory::ApplySpeed(const BattleEvent& e) {
    float factor = e.value;
    if (e.name == "Animators") {
        // The product is kept beside the animators' own speeds, and it is updated even when some
        // references are unset.
        animatorFactor_ *= factor;
        Multiply(_AnimGroup.ScreenAnim, factor);
        Multiply(_AnimGroup.EnemyCirShaAnim, factor);
        for (const auto& a : _AnimGroup.EnemyUnitAnim) Multiply(a, factor);
        for (const PetCard& card : _PetBattleInfo.cards) {
            Multiply(card.playerUnitAnim, factor);
            Multiply(card.playerUnitSkillHintAnim, factor);
            Multiply(card.playerUnitSkillUseAnim, factor);
        }
        return;
    }
    if (e.name == "SkillParticles") {
        // Only the effects the battle lists at this moment are scaled. A handle without a placed
        // copy is passed over silently, unlike in PlayEffect.
        particleFactor_ *= factor;
        // The battle names the skill effects the factor applies to; lasting effects keep their pace.
        if (_battleManager)
            for (int32_t handle : _battleManager->View().skillParticleEffects())
                if (engine::ParticleSystem* ps = effect(handle)) ps->simulationSpeed *= factor;
    }
}

void SceneManager_BattleStory::TurnLineUp() {
    // Every slot's content moves one slot towards the front; the front's goes to the back.
    auto turnPictures = [](std::array<engine::Ref<engine::Image>, kEnemySlots>& images) {
        std::array<std::string, kEnemySlots> old;
        // The old sprites are copied out first because the second loop writes to the images it
        // would otherwise still have to read. Sprites A, B, C, D become B, C, D, A. An unset image
        // counts as an empty sprite and passes that on to its neighbour.
        for (size_t k = 0; k < kEnemySlots; ++k) old[k] = images[k] ? images[k]->sprite : std::string();
        for (size_t k = 0; k < kEnemySlots; ++k) SetSprite(images[k], old[(k + 1) % kEnemySlots]);
    };
    turnPictures(_EnemyBattleInfo.SpriteRd);
    turnPictures(_EnemyBattleInfo.Floor);
    auto turnAnchors = [this](std::array<engine::Ref<engine::Object>, kEnemySlots>& anchors) {
        for (size_t k = 0; k < kEnemySlots; ++k) {
            engine::Object* anchor = anchors[k].get();
            // Anchor k goes to the holder before it: 1 to 0, 2 to 1, and 0 round to 3. This is the
            // direction the pictures move in, so effects stay with their enemy. Adding kEnemySlots
            // first keeps the unsigned index from dropping below zero. The target depends on k,
            // not on the current parent, so a second turn without a reset leaves the anchors where
            // the first put them.
            engine::Object* holder = _EnemyBattleInfo.SlotHolders[(k + kEnemySlots - 1) % kEnemySlots].get();
            if (anchor != nullptr && holder != nullptr && holder->childCount() > 0)
                anchor->SetParent(holder->GetChild(0));
        }
    };
    turnAnchors(EnemySkillSub);
    turnAnchors(EnemyDamageSub);
}

void SceneManager_BattleStory::ResetLineUp() {
    auto reset = [this](std::array<engine::Ref<engine::Object>, kEnemySlots>& anchors) {
        for (size_t k = 0; k < kEnemySlots; ++k) {
            engine::Object* anchor = anchors[k].get();
            // Anchor k returns to holder k, whatever was done to it before, so this can be called
            // at any time, even without a turn.
            engine::Object* holder = _EnemyBattleInfo.SlotHolders[k].get();
            if (anchor != nullptr && holder != nullptr && holder->childCount() > 0)
                anchor->SetParent(holder->GetChild(0));
        }
    };
    reset(EnemySkillSub);
    reset(EnemyDamageSub);
}

void SceneManager_BattleStory::OnBattleEvent(const BattleEvent& e) {
    using K = BattleEvent::Kind;
    switch (e.kind) {
        case K::AnimTrigger:
        case K::AnimPlay:
            PlayAnimatorEvent(e);
            break;
        case K::Sound:
            PlaySound(e);
            break;
        case K::Speed:
            ApplySpeed(e);
            break;
        case K::Number: {
            // Stays null for a slot out of range or an event of neither side, and the number is
            // then dropped without a log line.
            engine::Label* label = nullptr;
            if (e.slot >= 0) {
                auto k = static_cast<size_t>(e.slot);
                if (e.side == BattleEvent::Side::Enemy && k < kEnemySlots)
                    label = _EnemyBattleInfo.DamageText[k].get();
                if (e.side == BattleEvent::Side::Pet && k < kPetCards)
                    label = _PetBattleInfo.cards[k].DamageText.get();
            }
            if (label != nullptr) {
                label->text = e.text;
                // The value picks just the colour, and the printed text comes from the event: -35
                // is red, while 35 and 0 are green.
                label->color =
                    e.value < 0 ? engine::Color{1.f, 0.f, 0.f, 1.f} : engine::Color{0.f, 1.f, 0.f, 1.f};
            }
            break;
        }
        case K::Picture:
            // Slot pictures are taken as sprite names directly, while EnemyIcon and
            // AutoBattleImage go through Pick. The AutoBattleImage set here lasts until the next
            // SyncHud, which writes that image again from the battle's state.
            if (e.name == "SpriteRd" && e.slot >= 0 && static_cast<size_t>(e.slot) < kEnemySlots)
                SetSprite(_EnemyBattleInfo.SpriteRd[static_cast<size_t>(e.slot)], e.text);
            else if (e.name == "Floor" && e.slot >= 0 && static_cast<size_t>(e.slot) < kEnemySlots)
                SetSprite(_EnemyBattleInfo.Floor[static_cast<size_t>(e.slot)], e.text);
            else if (e.name == "EnemyIcon")
                SetSprite(_EnemyBattleInfo.EnemyIcon,
                          Pick(e.text, "NormalOrBossSprite", _EnemyBattleInfo.NormalOrBossSprite));
            else if (e.name == "AutoBattleImage")
                SetSprite(_PetBattleInfo.AutoBattleImage,
                          Pick(e.text, "AutoBattleSprite", _PetBattleInfo.AutoBattleSprite));
            else if (e.name == "_battleBackground")
                SetSprite(BattleBackground, e.text);
            break;
        case K::Fade:
            // The value is again a yes-or-no flag, passed on as the fade's direction.
            // _UIEventManager must exist before such an event arrives with a cover in place.
            if (e.name == "AllBlack_CG") {
                if (engine::CanvasGroup* cover = _PetBattleInfo.AllBlack_CG.get())
                    _UIEventManager->FadeInOut(cover, e.value > 0.5f,
                                               BattleStory_BattleManager::kCoverFadeRealSeconds,
                                               engine::Ease::Linear);
            }
            break;
        case K::Anchors:
            // The event's name selects between turning and resetting; other names under this kind
            // do nothing.
            if (e.name == "DoCircleImgChg") TurnLineUp();
            if (e.name == "ResetCircleImgChg") ResetLineUp();
            break;
        case K::Result:
            PostEndState(e);
            break;
        case K::EffectPlay:
        case K::EffectStop:
            PlayEffect(e);
            break;
        case K::Text:
        case K::Gauge:
        case K::Button:
        case K::Popup:
            // Drawn from the battle's state after the step, or shown by the manager's own callbacks.
            break;
    }
}

void SceneManager_BattleStory::SyncHud() {
    if (!_battleManager) return;
    BattleView view = _battleManager->View();
    // Unscaled time keeps the bars running at the same pace when the world clock is slowed, sped
    // up or stopped.
    const float dt = world().clock().unscaledDeltaTime();
    const auto& pets = view.pets();
    // Bounded by both the cards on screen and the pets in the battle. With fewer pets than cards,
    // the remaining cards keep what they showed before.
    for (size_t i = 0; i < kPetCards && i < pets._petBattleData.size(); ++i) {
        const PetBattleData& d = pets._petBattleData[i];
        PetCard& c = _PetBattleInfo.cards[i];
        SetSprite(c.PetIcon, d.PetIcon);
        SetSprite(c.RareImage, d.RareImage);
        RunFill(c.HPBar, d.HPBar.fill(), dt);
        SetText(c.HPText, d.IsEmpty() ? std::string() : d.HPText);
        SetSprite(c.SkillImage, d.SkillImage);
        SetText(c.CostText, d.CostText);
        SetFill(c.IconCoolDownImg, d.IconCoolDownImg.fill());
        // The raycast flags are written again at each sync whatever the alpha, false for the icon
        // group and true for the skill button, so a change made elsewhere would not last.
        SetAlpha(c.IconPetGroup, d.IconPetGroupAlpha, false);
        SetAlpha(c.SkillBtnCG, d.SkillBtnCGAlpha, true);
        SetPressable(c.PetIconBtn, d.PetIconBtn);
        SetPressable(c.SkillBtn, d.SkillBtn);
    }
    SetFill(_PetBattleInfo.PetPowerFill, pets.PetPowerFill.fill());
    // The cast drops the fraction, so a power of 49.9 reads 49 and a full number appears only once
    // it is reached.
    SetText(_PetBattleInfo.PetPowerText, std::to_string(static_cast<int>(pets.PowerValue)));
    if (engine::Label* auto_ = _PetBattleInfo.AutoText.get()) {
        auto_->text = pets.AutoText;
        auto_->color = pets.AutoTextWhite ? engine::Color::white() : engine::Color{0.4f, 0.4f, 0.4f, 1.f};
    }
    // The comparison turns any value other than 1 into index 0, which keeps the access inside the
    // two-entry array.
    SetSprite(_PetBattleInfo.AutoBattleImage,
              _PetBattleInfo.AutoBattleSprite[pets.AutoBattleImage == 1 ? 1 : 0]);
    SetText(_PetBattleInfo.SpeedRateText, pets.SpeedRateText);

    const auto& enemies = view.enemies();
    // The bar shows the enemy in front as it is now, whatever hits came before.
    const EnemyBattleData* front = view.currentEnemy();
    // The test on MaxHP prevents a division by zero, and the casts keep the fraction: 30 of 120
    // gives 0.25. The text below changes at once, so for a moment after a hit it can be ahead of
    // the bar.
    RunFill(_EnemyBattleInfo.EnemyHPFill,
            front != nullptr && front->MaxHP > 0
                ? static_cast<float>(front->HP) / static_cast<float>(front->MaxHP)
                : 0.f,
            dt);
    SetText(_EnemyBattleInfo.EnemyHPText, front != nullptr
                                              ? std::to_string(front->HP) + "/" + std::to_string(front->MaxHP)
                                              : std::string());
    SetFill(_EnemyBattleInfo.EnemyCDFill, enemies.EnemyCDFill.fill());
    // The full qualification is needed: inside this class plain EnemyBattleInfo means the nested
    // struct of scene references, which has no kMaxPower. The limit comes from the type of that
    // name in the namespace.
    SetFill(_EnemyBattleInfo.EnemyPowerFill,
            enemies.PowerValue / Quorvale::Battle::EnemyBattleInfo::kMaxPower);
    SetText(_EnemyBattleInfo.WaveText, enemies.WaveText);
    SetText(_EnemyBattleInfo.WaveMAXText, enemies.WaveMAXText);
    SetText(_EnemyBattleInfo.EnemyNameText, enemies.EnemyNameText);
}

}  // namespace Quorvale::Battle
