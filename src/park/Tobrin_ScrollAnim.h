#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"
#include "park/Tobrin_ScrollType.h"

namespace engine {
class Object;
}
class ItemMono;

// One reel of the slot machine: a column of pictures that scrolls up, faster for five steps, slower
// for three once a stop is asked for, and rests when a picture showing the target symbol enters the
// stop area; then it calls its end callback, once per spin. The symbols that pass come from a
// shuffled strip built at each start; near the end the target is forced onto wrapping pictures.
// A reel stops on its own 5 s after its start. Pictures are recycled, never created while spinning.
// A symbol is a sprite whose last path part is its 1-based number ("slot/3").
class Tobrin_ScrollAnim : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr int kStripMinimum = 24;  // a strip holds at least this many symbols
    static constexpr float kOwnStopSeconds = 5.f;
    static constexpr float kForceAllSeconds = 5.f;

    Tobrin_ScrollType _Type = Tobrin_ScrollType::Vertical;
    bool _Left = false;
    bool _Up = false;
    float _Timer = 1.f;
    float _StopTimer = 4.f;
    float _Bar = 0.f;
    bool _AutoFindChild = false;
    std::vector<engine::Object*> _Chils;
    engine::Vector2 _CurrSize;
    engine::Vector2 _ChildSize;
    engine::Vector2 _Move;
    Callback lastItemAnimatorEnd;
    Callback animatorEndCB;
    std::vector<ItemMono*> listItemMono;
    float startSpeed = 0.7f;
    int accTimes = 0;
    int accMaxTimes = 5;
    int unAccTimes = 0;
    float accRatio = 0.7f;
    int unAccMaxTimes = 3;
    float unAccRatio = 1.5f;
    float stopDuration = 0.f;
    bool _isBack = false;
    bool _IsOver = true;
    bool _isClickOver = false;
    float _LaoHuJiStartTime = 0.f;
    std::vector<std::string> _Sprites;
    std::vector<std::string> _newSprites;
    std::vector<std::string> allList;        // only ever cleared
    std::vector<std::string> allspNameList;  // only ever cleared
    std::vector<int> _Probabilitys;
    int _SpriteIndex = 0;
    int _AllProbability = 0;
    std::string sp;
    int testIndexX = 0;
    std::vector<std::string> spriteListAll;
    std::string lastSprite;
    engine::Object* stopArea = nullptr;

    void SetSlot(std::vector<std::string> sprites, Callback endCallback);
    void OnShow();
    void StartLaoHuJi();
    void StopLaoHuJi() { _isClickOver = true; }
    engine::Task Tobrin_ScrollAnim_IEnumeratir();
    void RandomListAllData();
    void IfCF(const std::vector<std::string>& list);
    void ClearaList();
    void SetResult(int resultIndex) { _SpriteIndex = resultIndex; }  // nothing calls it
    void KillAllAniamtor();                                          // nothing calls it
    void FindSprite();                                               // nothing calls it
    void InitSprite();                                               // nothing calls it

    // The 1-based number a symbol's name ends in, or -1 when it has none.
    static int SymbolNumber(const std::string& sprite);

protected:
    void OnFrame() override;

private:
    void Show(engine::Object* picture, const std::string& sprite);
    void ArmingCheck(ItemMono* item);
    void OnItemTrigger(ItemMono* item, bool entering);
    void WrapStep(ItemMono* item);
    const std::string& TargetSprite() const;
};
