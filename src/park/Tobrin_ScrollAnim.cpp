/*
 * Runs a reel as a chain of short tasks: each run of Tobrin_ScrollAnim_IEnumeratir lifts the
 * pictures by one pitch, _Move.y, and starts the next run. SetSlot must hand over the symbols
 * before StartLaoHuJi, which resets the spin's counters and starts the chain. OnFrame keeps the
 * time and turns on _isClickOver, after which ArmingCheck gives the pictures a trigger handler.
 * That handler ends the chain through _IsOver and parks the end callback in lastItemAnimatorEnd,
 * for WrapStep to call when a move has completed.
 */
#include "park/Tobrin_ScrollAnim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Time.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "park/ItemMono.h"

void Tobrin_ScrollAnim::SetSlot(std::vector<std::string> sprites, Callback endCallback) {
    _Sprites = std::move(sprites);
    animatorEndCB = std::move(endCallback);
    OnShow();
}

void Tobrin_ScrollAnim::Show(engine::Object* picture, const std::string& sprite) {
    if (picture == nullptr) return;
    if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = sprite;
}

void Tobrin_ScrollAnim::OnShow() {
    _CurrSize = engine::UiRect::SizeOf(object());
    engine::Object* first = object()->childCount() > 0 ? object()->GetChild(0)
                            : !_Chils.empty()          ? _Chils.front()
                                                       : nullptr;
    _ChildSize = first != nullptr ? engine::UiRect::SizeOf(first) : engine::Vector2{};
    const float barX = _Type == Tobrin_ScrollType::Horizontal ? _Bar : 0.f;
    const float barY = _Type == Tobrin_ScrollType::Vertical ? _Bar : 0.f;
    // The distance from one picture to the next: a reel of 300 with pictures of 100 and no bar
    // gives 300 - 200 / 2 = 200.
    _Move.x = _CurrSize.x - (_CurrSize.x - _ChildSize.x + barX) / 2.f;
    _Move.y = _CurrSize.y - (_CurrSize.y - _ChildSize.y + barY) / 2.f;
    for (int weight : _Probabilitys) _AllProbability += weight;
    if (_AutoFindChild) _Chils = object()->children();
    if (_Sprites.empty()) {
        engine::Log::Error("Tobrin_ScrollAnim.OnShow: " + object()->name() + " has no symbols");
    } else {
        for (engine::Object* picture : _Chils)
            Show(picture, _AutoFindChild ? _Sprites[static_cast<size_t>(
                                               engine::Random::Range(0, static_cast<int>(_Sprites.size())))]
                                         : _Sprites.front());
    }
    for (size_t i = 0; i < _Chils.size(); ++i) {
        engine::Object* picture = _Chils[i];
        if (picture == nullptr) continue;
        const float at = static_cast<float>(i);
        if (_Type == Tobrin_ScrollType::Vertical)
            picture->localPosition = {0.f, _Up ? -_Move.y * at : _Move.y * at, picture->localPosition.z};
        else
            picture->localPosition = {_Left ? _Move.x * at : -_Move.x * at, 0.f, picture->localPosition.z};
    }
    StartTask(Tobrin_ScrollAnim_IEnumeratir());
}

void Tobrin_ScrollAnim::StartLaoHuJi() {
    if (!_IsOver) return;
    if (_Sprites.empty()) {
        engine::Log::Error("Tobrin_ScrollAnim.StartLaoHuJi: " + object()->name() + " has no symbols");
        return;
    }
    // Handlers of the last spin must go first; one left in place could end the new spin at its
    // first target symbol.
    for (ItemMono* item : listItemMono) {
        item->onTriggerEvent = nullptr;
        item->isOpenEnd = false;
    }
    lastItemAnimatorEnd = nullptr;
    RandomListAllData();
    if (!_newSprites.empty()) ClearaList();
    _IsOver = false;
    _isClickOver = false;
    _LaoHuJiStartTime = 0.f;
    stopDuration = 0.f;
    accTimes = 0;
    unAccTimes = 0;
    // The steps multiply _Timer in place, so each spin has to set it back.
    _Timer = startSpeed;
    StartTask(Tobrin_ScrollAnim_IEnumeratir());
}

engine::Task Tobrin_ScrollAnim::Tobrin_ScrollAnim_IEnumeratir() {
    // A stop is looked at only here, between steps, so the step under way is finished and the
    // pictures rest a whole pitch further on.
    if (_IsOver) {
        co_await engine::NextFrame{};
        co_return;
    }
    // A shorter move is a faster reel: with the defaults, 0.7 s shrinks over five steps to about
    // 0.12 s, and three slowing steps bring it to about 0.40 s. Slowing waits until the five are
    // done, even when the stop is asked for earlier.
    if (accTimes < accMaxTimes) {
        _Timer *= accRatio;
        ++accTimes;
    } else if (_isClickOver && unAccTimes < unAccMaxTimes) {
        _Timer *= unAccRatio;
        ++unAccTimes;
    }
    co_await engine::WaitSeconds(_StopTimer);
    if (!_isBack) {
        for (engine::Object* picture : _Chils) {
            if (picture == nullptr) continue;
            auto* item = picture->GetComponent<ItemMono>();
            if (item == nullptr) {
                item = picture->AddComponent<ItemMono>();
                listItemMono.push_back(item);
            }
            if (_Type != Tobrin_ScrollType::Vertical) continue;
            item->animatorDT = engine::Tweens::LocalMoveY(picture, picture->localPosition.y + _Move.y, _Timer)
                                   .SetEase(engine::Ease::Linear)
                                   .SetLink(this)
                                   .SetLink(item)
                                   .OnUpdate([this, item] { ArmingCheck(item); })
                                   .OnComplete([this, item] { WrapStep(item); });
        }
    }
    // A positive _StopTimer already spaces the steps at the top of the next run; otherwise the
    // wait is the length of the move itself.
    if (_StopTimer <= 0.f) co_await engine::WaitSeconds(_Timer);
    StartTask(Tobrin_ScrollAnim_IEnumeratir());
}

// Runs on each update of a move. A handler set before the stop request could end the spin too
// early, and once the end callback is parked no further picture is armed.
void Tobrin_ScrollAnim::ArmingCheck(ItemMono* item) {
    if (!_isClickOver || lastItemAnimatorEnd) return;
    // A handle, not the reel itself: the picture may outlive it.
    engine::Ref<engine::Component> self = ref();
    item->onTriggerEvent = [self](ItemMono* picture, bool entering) {
        if (engine::Component* reel = self.get())
            static_cast<Tobrin_ScrollAnim*>(reel)->OnItemTrigger(picture, entering);
    };
}

void Tobrin_ScrollAnim::OnItemTrigger(ItemMono* item, bool entering) {
    if (!entering || item->indexX != _SpriteIndex || stopArea == nullptr) return;
    if (stopArea->position().y < item->object()->position().y) return;
    item->isOpenEnd = true;
    _IsOver = true;
    // A copy, so animatorEndCB stays for the next spin. The call itself is left to WrapStep
    // because the pictures are still in mid-move.
    lastItemAnimatorEnd = animatorEndCB;
}

const std::string& Tobrin_ScrollAnim::TargetSprite() const {
    static const std::string none;
    if (_SpriteIndex < 0 || static_cast<size_t>(_SpriteIndex) >= _Sprites.size()) return none;
    return _Sprites[static_cast<size_t>(_SpriteIndex)];
}

void Tobrin_ScrollAnim::WrapStep(ItemMono* item) {
    engine::Object* picture = item->object();
    // Only a picture that has reached the top goes on, with 1 unit of slack for rounding. With a
    // pitch of 200 and three pictures it arrives at 200 and later drops by 600 to -400, just below
    // the other two.
    if (picture->localPosition.y + 1.f < _Move.y || spriteListAll.empty()) return;
    // Also past the end: a strip built for fewer symbols than the last one is shorter.
    if (testIndexX >= static_cast<int>(spriteListAll.size()) - 1) testIndexX = 0;
    sp = spriteListAll[static_cast<size_t>(testIndexX)];
    const std::string& target = TargetSprite();
    // The target is forced only after the slowing steps, and not straight after a picture that
    // already shows it.
    if (_isClickOver && lastSprite != target && unAccTimes >= unAccMaxTimes) {
        sp = target;
        engine::Log::Info("强行指定结束图片");
    }
    // stopDuration starts to count 5 s into the spin, so from about 10 s on each wrapping picture
    // gets the target.
    if (stopDuration > kForceAllSeconds) sp = target;
    Show(picture, sp);
    lastSprite = sp;
    picture->setName(std::to_string(testIndexX));
    // "slot/3" becomes 2, to match the zero-based _SpriteIndex; a name without a number becomes
    // -2, which no valid index equals.
    item->indexX = SymbolNumber(sp) - 1;
    ++testIndexX;
    picture->localPosition.y -= static_cast<float>(_Chils.size()) * _Move.y;
    if (lastItemAnimatorEnd) {
        // Emptied before the call, since the callback may start the next spin: _IsOver is already
        // true, so StartLaoHuJi would accept it.
        Callback end = std::move(lastItemAnimatorEnd);
        lastItemAnimatorEnd = nullptr;
        end();
    }
}

void Tobrin_ScrollAnim::OnFrame() {
    if (_IsOver) return;
    const float dt = engine::Time::deltaTime();
    _LaoHuJiStartTime += dt;
    if (_LaoHuJiStartTime < kOwnStopSeconds) return;
    if (!_isClickOver)
        _isClickOver = true;
    else
        stopDuration += dt;
}

void Tobrin_ScrollAnim::RandomListAllData() {
    spriteListAll.clear();
    const int n = static_cast<int>(_Sprites.size());
    if (n == 0) return;
    // Rounded up to whole passes: 7 symbols need 24 / 7 = 3.43, so 4 passes and a strip of 28.
    const int passes = static_cast<int>(std::ceil(static_cast<double>(kStripMinimum) / n));
    int lastOfPass = -1;
    std::vector<int> placed;
    for (int pass = 0; pass < passes; ++pass) {
        placed.clear();
        for (int place = 0; place < n; ++place) {
            int index = engine::Random::Range(0, n);
            if (place == 0 && index == lastOfPass) index = engine::Random::Range(0, n);
            // Fewer than n indexes are placed at this point, so a free one exists and the loop can
            // end.
            while (std::find(placed.begin(), placed.end(), index) != placed.end())
                index = engine::Random::Range(0, n);
            placed.push_back(index);
        }
        for (int index : placed) spriteListAll.push_back(_Sprites[static_cast<size_t>(index)]);
        lastOfPass = placed.back();
    }
    if (spriteListAll.size() >= 2 && spriteListAll.front() == spriteListAll.back())
        std::swap(spriteListAll[0], spriteListAll[1]);
    IfCF(spriteListAll);
}

void Tobrin_ScrollAnim::IfCF(const std::vector<std::string>& list) {
    for (size_t i = 0; i + 2 < list.size(); ++i)
        if (list[i] == list[i + 1]) engine::Log::Error(object()->name() + "重复索引：" + std::to_string(i));
}

void Tobrin_ScrollAnim::ClearaList() {
    _newSprites.clear();
    allList.clear();
    allspNameList.clear();
}

void Tobrin_ScrollAnim::KillAllAniamtor() {
    for (ItemMono* item : listItemMono) item->KillAnimator();
}

void Tobrin_ScrollAnim::FindSprite() {
    if (_Probabilitys.empty()) return;
    // The draw is held against the running sum of the weights: with 10, 30 and 60, a draw of 25
    // passes 10 and stops at 40, index 1.
    const int r = engine::Random::Range(0, _AllProbability);
    int sum = 0;
    for (size_t i = 0; i < _Probabilitys.size(); ++i) {
        sum += _Probabilitys[i];
        if (sum >= r) {
            _SpriteIndex = static_cast<int>(i);
            return;
        }
    }
    _SpriteIndex = static_cast<int>(_Probabilitys.size()) - 1;
}

// Draws without putting back: _newSprites is refilled from _Sprites only when empty, so the whole
// set is used up before a symbol returns.
void Tobrin_ScrollAnim::InitSprite() {
    for (engine::Object* picture : _Chils) {
        if (_newSprites.empty()) _newSprites = _Sprites;
        if (_newSprites.empty()) return;
        const int k = engine::Random::Range(0, static_cast<int>(_newSprites.size()));
        Show(picture, _newSprites[static_cast<size_t>(k)]);
        _newSprites.erase(_newSprites.begin() + k);
    }
}

// The whole last part must be a number: "slot/3" gives 3, while "slot/3a" and "slot/" give -1.
int Tobrin_ScrollAnim::SymbolNumber(const std::string& sprite) {
    const size_t slash = sprite.rfind('/');
    const std::string_view digits =
        slash == std::string::npos ? std::string_view(sprite) : std::string_view(sprite).substr(slash + 1);
    int number = 0;
    auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || ec != std::errc{} || at != digits.data() + digits.size()) return -1;
    return number;
}
