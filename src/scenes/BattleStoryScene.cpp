/*
 * Builds the story battle scene in code and wires it into SceneManager_BattleStory, which holds a
 * Ref to nearly every part it will drive. Build makes the cameras and the manager, then the battle
 * canvas through BuildEnemyField and BuildPetSide, the result pages, the story player and finally
 * a black cover over the scene. It also reads two content files: clip lengths for the start
 * animation and the skill table. The small helpers at the top create widgets in their resting
 * state, such as empty bars, idle animators and transparent groups. Creation order matters on each
 * canvas, since later siblings lie over earlier ones.
 */
#include "scenes/BattleStoryScene.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/CombatLevelUpTextAnimController.h"
#include "combat/PetBattleData.h"
#include "combat/SceneManager_BattleStory.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/LetterBoxCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "net/http/HttpConnection.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "story/NewStoryPlayerStarter.h"
#include "story/SampleChapter0.h"
#include "story/StoryControlManager.h"
#include "story/StoryPlayerBuilder.h"

namespace {

using engine::UiBuilder;
using engine::Vector2;
using Manager = Quorvale::Battle::SceneManager_BattleStory;

// These names are appended to the manager's sprite lists in the order written, so a picture is
// known by its position. Reordering or inserting one shifts the pictures after it.
constexpr const char* kRareSprites[] = {"frame/rare_white", "frame/rare_copper", "frame/rare_silver",
                                        "frame/rare_gold", "frame/rare_rainbow"};
constexpr const char* kBattleBackgrounds[] = {"battle/bg_0", "battle/bg_1", "battle/bg_2", "battle/bg_3"};
constexpr const char* kFloors[] = {"floor/grass", "floor/stone"};
// Length of one turn of the level roll, and so the time between two steps of the number: three
// steps take 1.5 seconds.
constexpr float kRollCycleSeconds = 0.5f;
constexpr float kDamageNumberSeconds = 0.5f;

// Opened as binary so the bytes arrive unchanged. A file that does not open gives an empty string
// and no error, so it is up to the caller to notice; the skill table's reader below logs when its
// text does not parse.
std::string ReadContent(const std::string& name) {
    std::ifstream in(engine::Application::ContentFile(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reuses a group already on the object, so a second call changes its values instead of adding a
// rival. Alpha and blocking are set separately because they are independent: a group can be
// transparent and still take raycasts, as the pet card's skill group does.
engine::CanvasGroup* Group(engine::Object* o, float alpha, bool blocks) {
    auto* g = o->GetComponent<engine::CanvasGroup>();
    if (g == nullptr) g = o->AddComponent<engine::CanvasGroup>();
    g->setAlpha(alpha);
    g->blocksRaycasts = blocks;
    return g;
}

// An animator that plays `state` from its start and falls back to idle after `seconds`.
engine::Animator* Anim(engine::Object* o, std::initializer_list<std::pair<const char*, float>> states) {
    // Adds a new animator on each call, so call it once per object. Timed states suit one-shot
    // clips: "Anim_PlayerDamage" runs for 0.5 seconds and then drops to "Idle" with nobody having
    // to stop it. Animators that must hold a state are set up by hand elsewhere.
    auto* a = o->AddComponent<engine::Animator>();
    a->SetDefaultState("Idle");
    for (const auto& [state, seconds] : states) a->SetStateLength(state, seconds, "Idle");
    return a;
}

// Labels made here lie over bars and buttons, so they ignore raycasts and let the click through.
engine::Label* Label(engine::Object* parent, const std::string& name, const std::string& text, Vector2 at,
                     Vector2 size = {300.f, 60.f}) {
    engine::Label* l = UiBuilder::CreateLabel(parent, name, text, at, size);
    l->raycastTarget = false;
    return l;
}

// Returns the fill, not the background, because the fill is what changes as the value does. It is
// a child of the background at offset zero, so moving the background moves both. It starts at 0,
// an empty bar.
engine::Image* Bar(engine::Object* parent, const std::string& name, Vector2 at, Vector2 size) {
    engine::Image* back = UiBuilder::CreateImage(parent, name + "Back", at, size, "ui/bar_back");
    back->raycastTarget = false;
    engine::Image* fill = UiBuilder::CreateImage(back->object(), name, {0.f, 0.f}, size, "ui/bar_fill");
    fill->raycastTarget = false;
    fill->setFillAmount(0.f);
    return fill;
}

// A horizontal reward list: each row an image, its icon, its count and its "new" mark.
RowCacheScrollList* RewardList(engine::Object* parent, const std::string& name, Vector2 at) {
    // The content starts with no width, as the list has no rows yet; the height of 200 matches the
    // view, so there is nothing to scroll vertically.
    engine::ScrollView* scroll = UiBuilder::CreateScrollView(parent, name, at, {900.f, 200.f}, {0.f, 200.f});
    scroll->horizontal = true;
    scroll->vertical = false;
    auto* list = scroll->object()->AddComponent<RowCacheScrollList>();
    list->Type = 1;
    // The row width comes from the manager's constant, so the row built here and the manager's own
    // use of that width cannot drift apart.
    list->Prefab = engine::ObjectTemplate("RewardRow", [](engine::World& w) {
        engine::Object* row = w.CreateObject("RewardRow");
        row->AddComponent<engine::UiRect>()->setSize({Manager::kRewardRowWidth, 160.f});
        row->AddComponent<engine::Image>()->sprite = "ui/reward_cell";
        UiBuilder::CreateImage(row, "Icon", {0.f, 10.f}, {120.f, 120.f})->raycastTarget = false;
        Label(row, "Count", "", {0.f, -60.f}, {150.f, 40.f});
        engine::Object* mark =
            UiBuilder::CreateImage(row, "New", {50.f, 60.f}, {50.f, 30.f}, "ui/new")->object();
        // Driven by the bool "Play" instead of a timed state: the mark stays in "Anim_New" while
        // the bool is true and returns to "Idle" when it turns false.
        auto* a = mark->AddComponent<engine::Animator>();
        a->SetDefaultState("Idle");
        a->AddBoolTransition("Play", true, "Anim_New");
        a->AddBoolTransition("Play", false, "Idle");
        return row;
    });
    return list;
}

void BuildPetCard(engine::Object* parent, size_t i, Manager::PetCard& c) {
    // Cards stand 260 apart and are 250 wide: i = 0 gives -390, 1 gives -130, 2 gives 130 and 3
    // gives 390. Four cards span -515 to 515 of the 1080 wide row, so a fifth would fall outside.
    float x = -390.f + 260.f * static_cast<float>(i);
    engine::Object* card =
        UiBuilder::CreateRect(parent, "PetCard_" + std::to_string(i), {x, 0.f}, {250.f, 420.f})->object();
    c.root = engine::Ref<engine::Object>(card);
    engine::Object* iconGroup =
        UiBuilder::CreateRect(card, "IconGroup", {0.f, 60.f}, {240.f, 240.f})->object();
    // Transparent and not blocking, so a card without a pet shows no icon and takes no click until
    // the group is switched on.
    c.IconPetGroup = engine::Ref<engine::CanvasGroup>(Group(iconGroup, 0.f, false));
    c.RareImage =
        engine::Ref<engine::Image>(UiBuilder::CreateImage(iconGroup, "Rare", {0.f, 0.f}, {240.f, 240.f}));
    c.RareImage->raycastTarget = false;
    engine::Button* iconBtn =
        UiBuilder::CreateButton(iconGroup, "PetIconBtn", "", {0.f, 0.f}, {220.f, 220.f});
    c.PetIconBtn = engine::Ref<engine::Button>(iconBtn);
    // The icon is the button's own image, so setting the pet's picture changes the face of the
    // button and needs no extra object.
    c.PetIcon = engine::Ref<engine::Image>(iconBtn->object()->GetComponent<engine::Image>());
    // Created after the button and the same size, so it covers the icon. It must ignore raycasts,
    // or the icon button beneath could not be pressed, and a fill of 0 means no cooldown is
    // showing.
    engine::Image* cooldown =
        UiBuilder::CreateImage(iconGroup, "CoolDown", {0.f, 0.f}, {220.f, 220.f}, "ui/cooldown");
    cooldown->raycastTarget = false;
    cooldown->setFillAmount(0.f);
    c.IconCoolDownImg = engine::Ref<engine::Image>(cooldown);
    // Sits on the icon group, so the clips act on the rarity frame, the icon and the cooldown
    // together while the HP bar outside the group stays still.
    c.playerUnitAnim = engine::Ref<engine::Animator>(
        Anim(iconGroup, {{"Anim_PlayerAttack", 0.5f}, {"Anim_PlayerHurt", 0.5f}, {"Anim_PlayerDie", 0.75f}}));
    c.HPBar = engine::Ref<engine::Image>(Bar(card, "HPBar", {0.f, -80.f}, {220.f, 24.f}));
    c.HPText = engine::Ref<engine::Label>(Label(card, "HPText", "", {0.f, -110.f}, {220.f, 36.f}));
    engine::Object* skillGroup =
        UiBuilder::CreateRect(card, "SkillGroup", {0.f, -170.f}, {220.f, 80.f})->object();
    c.SkillBtnCG = engine::Ref<engine::CanvasGroup>(Group(skillGroup, 0.f, true));
    engine::Button* skill = UiBuilder::CreateButton(skillGroup, "SkillBtn", "", {0.f, 0.f}, {200.f, 80.f});
    c.SkillBtn = engine::Ref<engine::Button>(skill);
    c.SkillImage = engine::Ref<engine::Image>(skill->object()->GetComponent<engine::Image>());
    c.CostText = engine::Ref<engine::Label>(Label(skillGroup, "CostText", "", {80.f, 0.f}, {60.f, 40.f}));
    c.playerUnitSkillHintAnim = engine::Ref<engine::Animator>(Anim(skillGroup, {{"Anim_SkillHint", 0.5f}}));
    // Has an object of its own beside the hint's animator on the group, so the hint and the use
    // effect can play independently of each other.
    c.playerUnitSkillUseAnim = engine::Ref<engine::Animator>(
        Anim(UiBuilder::CreateRect(skillGroup, "SkillUse", {0.f, 0.f}, {200.f, 80.f})->object(),
             {{"Anim_SkillUse", 0.5f}}));
    engine::Object* frame = UiBuilder::CreateRect(card, "SkillFrame", {0.f, -170.f}, {230.f, 90.f})->object();
    // No state length is set, so no timed return to idle is arranged here; whoever starts another
    // frame state also has to end it. The idle name comes from PetBattleData, which keeps both
    // sides on the same word.
    auto* frameAnim = frame->AddComponent<engine::Animator>();
    frameAnim->SetDefaultState(Quorvale::Battle::PetBattleData::kSkillFrameIdle);
    c.skillFrameAnim = engine::Ref<engine::Animator>(frameAnim);
    engine::Object* sub =
        UiBuilder::CreateRect(card, "PlayerSkillSub_" + std::to_string(i), {0.f, 60.f}, {10.f, 10.f})
            ->object();
    c.PlayerSkillSub = engine::Ref<engine::Object>(sub);
    engine::Label* damage = Label(card, "DamageText", "", {0.f, 190.f}, {200.f, 50.f});
    c.DamageText = engine::Ref<engine::Label>(damage);
    c.DamageTextAnim =
        engine::Ref<engine::Animator>(Anim(damage->object(), {{"Anim_PlayerDamage", kDamageNumberSeconds}}));
}

void BuildEnemyField(engine::Object* canvas, Manager& m) {
    auto& info = m._EnemyBattleInfo;
    engine::Object* field =
        UiBuilder::CreateRect(canvas, "EnemyField", {0.f, 420.f}, {1080.f, 600.f})->object();
    // Slot 0 stands at (0, -60). Slots 1, 2 and 3 stand at y 200 with x -330, 0 and 330. The k - 1
    // is evaluated just for k above 0; for slot 0 it would wrap round, as k is unsigned.
    for (size_t k = 0; k < Manager::kEnemySlots; ++k) {
        // Slot 0 is the front; the others stand behind it, smaller.
        float x = k == 0 ? 0.f : -330.f + 330.f * static_cast<float>(k - 1);
        float y = k == 0 ? -60.f : 200.f;
        // The object name counts from 1 while the arrays and the anchor names count from 0:
        // "EnemySlot_1" holds "SkillSub_0" and belongs to index 0.
        engine::Object* holder =
            UiBuilder::CreateRect(field, "EnemySlot_" + std::to_string(k + 1), {x, y}, {300.f, 300.f})
                ->object();
        engine::Object* anchors =
            UiBuilder::CreateRect(holder, "Anchors", {0.f, 0.f}, {10.f, 10.f})->object();
        m.EnemySkillSub[k] = engine::Ref<engine::Object>(
            UiBuilder::CreateRect(anchors, "SkillSub_" + std::to_string(k), {0.f, 0.f}, {10.f, 10.f})
                ->object());
        m.EnemyDamageSub[k] = engine::Ref<engine::Object>(
            UiBuilder::CreateRect(anchors, "DamageSub_" + std::to_string(k), {0.f, 0.f}, {10.f, 10.f})
                ->object());
        info.SlotHolders[k] = engine::Ref<engine::Object>(holder);
        engine::Image* floor = UiBuilder::CreateImage(holder, "Floor", {0.f, -120.f}, {300.f, 80.f});
        floor->raycastTarget = false;
        info.Floor[k] = engine::Ref<engine::Image>(floor);
        engine::Image* sprite = UiBuilder::CreateImage(holder, "SpriteRd", {0.f, 0.f}, {260.f, 260.f});
        sprite->raycastTarget = false;
        info.SpriteRd[k] = engine::Ref<engine::Image>(sprite);
        // The animator is on the sprite, not the holder, so a shake or an attack moves the enemy
        // and leaves the floor and the damage number in place.
        m._AnimGroup.EnemyUnitAnim[k] =
            engine::Ref<engine::Animator>(Anim(sprite->object(), {{"Anim_EnemyIdle", 1.f},
                                                                  {"Anim_EnemyShake", 0.5f},
                                                                  {"Anim_EnemyAttack", 0.5f},
                                                                  {"Anim_EnemyDie", 0.75f}}));
        engine::Label* damage = Label(holder, "DamageText", "", {0.f, 150.f}, {200.f, 50.f});
        info.DamageText[k] = engine::Ref<engine::Label>(damage);
        info.DamageTextAnim[k] = engine::Ref<engine::Animator>(
            Anim(damage->object(), {{"Anim_EnemyDamage", kDamageNumberSeconds}}));
    }
    m.EnemySkillFather = engine::Ref<engine::Object>(
        UiBuilder::CreateRect(field, "EnemySkillFather", {0.f, 0.f}, {10.f, 10.f})->object());
    // Set up by hand because this animator rests in "Anim_Petidle", while the helper would make it
    // rest in "Idle". One circle lasts half a second and then returns there.
    auto* circle = field->AddComponent<engine::Animator>();
    circle->SetDefaultState("Anim_Petidle");
    circle->SetStateLength("Anim_PetCircle", 0.5f, "Anim_Petidle");
    m._AnimGroup.EnemyCirShaAnim = engine::Ref<engine::Animator>(circle);

    engine::Object* hud = UiBuilder::CreateRect(canvas, "EnemyHud", {0.f, 860.f}, {1000.f, 160.f})->object();
    info.EnemyIcon =
        engine::Ref<engine::Image>(UiBuilder::CreateImage(hud, "EnemyIcon", {-430.f, 0.f}, {100.f, 100.f}));
    info.EnemyIcon->raycastTarget = false;
    info.EnemyNameText =
        engine::Ref<engine::Label>(Label(hud, "EnemyNameText", "", {-200.f, 40.f}, {360.f, 50.f}));
    info.EnemyHPFill = engine::Ref<engine::Image>(Bar(hud, "EnemyHPFill", {0.f, -10.f}, {600.f, 30.f}));
    // Made after the HP bar and at the same position, so the numbers are read on top of the fill.
    info.EnemyHPText = engine::Ref<engine::Label>(Label(hud, "EnemyHPText", "", {0.f, -10.f}, {300.f, 30.f}));
    info.EnemyCDFill = engine::Ref<engine::Image>(Bar(hud, "EnemyCDFill", {0.f, -50.f}, {600.f, 16.f}));
    info.EnemyPowerFill = engine::Ref<engine::Image>(Bar(hud, "EnemyPowerFill", {0.f, -75.f}, {600.f, 16.f}));
    info.WaveText = engine::Ref<engine::Label>(Label(hud, "WaveText", "", {380.f, 40.f}, {80.f, 50.f}));
    info.WaveMAXText = engine::Ref<engine::Label>(Label(hud, "WaveMAXText", "", {460.f, 40.f}, {80.f, 50.f}));
    for (const char* bg : kBattleBackgrounds) info.BattleBgSprite.emplace_back(bg);
}

void BuildPetSide(engine::Object* canvas, Manager& m) {
    auto& info = m._PetBattleInfo;
    engine::Object* cards =
        UiBuilder::CreateRect(canvas, "PetCards", {0.f, -560.f}, {1080.f, 440.f})->object();
    // The cards live in the manager's own array and are filled in place through a reference, so
    // nothing has to be copied back.
    for (size_t i = 0; i < Manager::kPetCards; ++i) BuildPetCard(cards, i, info.cards[i]);
    for (const char* r : kRareSprites) info.RareSprite.emplace_back(r);
    m.PlayerSkillFather = engine::Ref<engine::Object>(
        UiBuilder::CreateRect(cards, "PlayerSkillFather", {0.f, 0.f}, {10.f, 10.f})->object());
    engine::Object* hud = UiBuilder::CreateRect(canvas, "PetHud", {0.f, -280.f}, {1080.f, 100.f})->object();
    info.PetPowerFill = engine::Ref<engine::Image>(Bar(hud, "PetPowerFill", {-150.f, 0.f}, {600.f, 30.f}));
    info.PetPowerText =
        engine::Ref<engine::Label>(Label(hud, "PetPowerText", "", {-150.f, 0.f}, {100.f, 30.f}));
    // Built with an empty caption; a label of our own follows, because the manager needs a Ref to
    // the text to recolour it. The speed button below does the same to show its rate.
    engine::Button* autoBtn = UiBuilder::CreateButton(hud, "AutoButton", "", {260.f, 0.f}, {120.f, 80.f});
    // Its caption is white while auto play is on and grey while off: a dark picture suits both best.
    engine::UiStyle::SetSurface(autoBtn->object(), engine::UiStyle::Surface::Inset);
    m.autoButton = engine::Ref<engine::Button>(autoBtn);
    info.AutoBattleImage = engine::Ref<engine::Image>(autoBtn->object()->GetComponent<engine::Image>());
    info.AutoText =
        engine::Ref<engine::Label>(Label(autoBtn->object(), "AutoText", "Auto", {0.f, 0.f}, {110.f, 40.f}));
    engine::Button* speed = UiBuilder::CreateButton(hud, "SpeedButton", "", {390.f, 0.f}, {120.f, 80.f});
    m.speedButton = engine::Ref<engine::Button>(speed);
    info.SpeedRateText =
        engine::Ref<engine::Label>(Label(speed->object(), "SpeedRateText", "1", {0.f, 0.f}, {110.f, 40.f}));
}

// Builds the result, defeat and level-up pages up front on one canvas. Their groups start at alpha
// 0 and without blocking, so the pages can share the middle of the screen without being seen or
// catching clicks meant for the battle. Showing a page means raising its group's alpha and letting
// it block again.
void BuildResultPages(engine::World& w, Manager& m) {
    engine::Object* canvas = UiBuilder::CreateCanvas(w, "ResultCanvas", 10)->object();
    engine::Object* storyCover = UiBuilder::CreateStretched(canvas, "StoryCover")->object();
    m.ResultCG = engine::Ref<engine::CanvasGroup>(Group(storyCover, 0.f, false));
    engine::Object* top = UiBuilder::CreatePanel(canvas, "ResultTop", {0.f, 860.f}, {1080.f, 160.f});
    m.resultTop = engine::Ref<engine::CanvasGroup>(Group(top, 0.f, false));
    Label(top, "Title", "Result", {0.f, 0.f}, {600.f, 80.f});

    engine::Object* success = UiBuilder::CreatePanel(canvas, "SuccessFrame", {0.f, 0.f}, {1000.f, 1400.f});
    m.SuccessFrameCG = engine::Ref<engine::CanvasGroup>(Group(success, 0.f, false));
    // Both titles occupy the same place, and both are switched off below. Whoever shows the page
    // has to activate the one that fits.
    m.victoryTitle = engine::Ref<engine::Object>(
        Label(success, "VictoryTitle", "Victory", {0.f, 600.f}, {600.f, 90.f})->object());
    m.completeTitle = engine::Ref<engine::Object>(
        Label(success, "CompleteTitle", "Story complete", {0.f, 600.f}, {600.f, 90.f})->object());
    m.victoryTitle->SetActive(false);
    m.completeTitle->SetActive(false);
    // A star and its text share a row at y 420, 290 and 160. The count of 3 is written out here,
    // so it has to agree with the sizes of StarAnim_Success and AchText_Success.
    for (size_t i = 0; i < 3; ++i) {
        float y = 420.f - 130.f * static_cast<float>(i);
        engine::Image* star = UiBuilder::CreateImage(success, "Star_" + std::to_string(i), {-380.f, y},
                                                     {100.f, 100.f}, "result/star");
        star->raycastTarget = false;
        // Holds its state by a bool, so an earned star stays in "Anim_Star" instead of falling
        // back after a set time.
        auto* anim = star->object()->AddComponent<engine::Animator>();
        anim->SetDefaultState("Idle");
        anim->AddBoolTransition("Play", true, "Anim_Star");
        anim->AddBoolTransition("Play", false, "Idle");
        m.StarAnim_Success[i] = engine::Ref<engine::Animator>(anim);
        m.AchText_Success[i] = engine::Ref<engine::Label>(
            Label(success, "AchText_" + std::to_string(i), "", {60.f, y}, {700.f, 60.f}));
    }
    Label(success, "ExpCaption", "EXP", {-200.f, 0.f}, {200.f, 60.f});
    m.ExpText = engine::Ref<engine::Label>(Label(success, "ExpText", "0", {60.f, 0.f}, {300.f, 60.f}));
    m.ResultRewardScrollZK =
        engine::Ref<RowCacheScrollList>(RewardList(success, "RewardList", {0.f, -250.f}));
    m.NextLevelBtn = engine::Ref<engine::Button>(
        UiBuilder::CreateButton(success, "NextLevelBtn", "Next", {300.f, -560.f}, {240.f, 100.f}));
    m.WinAgainBtn = engine::Ref<engine::Button>(
        UiBuilder::CreateButton(success, "WinAgainBtn", "Again", {0.f, -560.f}, {240.f, 100.f}));
    m.WinBackBtn = engine::Ref<engine::Button>(
        UiBuilder::CreateButton(success, "WinBackBtn", "Back", {-300.f, -560.f}, {240.f, 100.f}));

    engine::Object* fail = UiBuilder::CreatePanel(canvas, "FailFrame", {0.f, 0.f}, {1000.f, 1400.f});
    m.FailFrameCG = engine::Ref<engine::CanvasGroup>(Group(fail, 0.f, false));
    Label(fail, "FailTitle", "Defeat", {0.f, 600.f}, {600.f, 90.f});
    m.HowToBeAGodText =
        engine::Ref<engine::Label>(Label(fail, "HowToBeAGodText", "", {0.f, 200.f}, {900.f, 300.f}));
    m.LoseAgainBtn = engine::Ref<engine::Button>(
        UiBuilder::CreateButton(fail, "LoseAgainBtn", "Again", {200.f, -560.f}, {240.f, 100.f}));
    m.LoseBackBtn = engine::Ref<engine::Button>(
        UiBuilder::CreateButton(fail, "LoseBackBtn", "Back", {-200.f, -560.f}, {240.f, 100.f}));

    engine::Object* frame = UiBuilder::CreateStretched(canvas, "LevelUpFrame")->object();
    m.LevelUpFrameCG = engine::Ref<engine::CanvasGroup>(Group(frame, 0.f, false));
    // Frame, background and content have a group each, so the dimming and the panel can fade apart
    // from one another. The frame's alpha applies to both as their parent, so it has to be raised
    // as well for either to show.
    engine::Object* bg = UiBuilder::CreateStretched(frame, "LevelUpBG")->object();
    bg->AddComponent<engine::Image>()->color = engine::Color{0.f, 0.f, 0.f, 0.6f};
    m.LevelUpBGCG = engine::Ref<engine::CanvasGroup>(Group(bg, 0.f, false));
    engine::Object* content = UiBuilder::CreatePanel(frame, "LevelUpContent", {0.f, 0.f}, {900.f, 1100.f});
    m.LevelUpContentCG = engine::Ref<engine::CanvasGroup>(Group(content, 0.f, false));
    Label(content, "Title", "Level up", {0.f, 460.f}, {600.f, 80.f});
    // One object carries the label, the controller that changes its number and the animator that
    // sets the pace, and the three are tied together below.
    engine::Label* rolling = Label(content, "LevelImageText", "", {0.f, 320.f}, {300.f, 120.f});
    auto* roll = rolling->object()->AddComponent<Quorvale::Battle::CombatLevelUpTextAnimController>();
    roll->LevelImageText = engine::Ref<engine::Label>(rolling);
    // The step group covers the same place as the number but is a separate object, so fading it
    // does not touch the number itself.
    engine::Object* step =
        UiBuilder::CreateRect(content, "LevelStep", {0.f, 320.f}, {300.f, 120.f})->object();
    roll->textCg = engine::Ref<engine::CanvasGroup>(Group(step, 0.f, false));
    auto* rollAnim = rolling->object()->AddComponent<engine::Animator>();
    rollAnim->SetDefaultState("Idle");
    rollAnim->AddBoolTransition(Quorvale::Battle::CombatLevelUpTextAnimController::kPlay, true,
                                "Anim_LevelRoll");
    rollAnim->AddBoolTransition(Quorvale::Battle::CombatLevelUpTextAnimController::kPlay, false, "Idle");
    // The state follows itself, so the roll repeats every half second while the bool stays true;
    // the transition to "Idle" ends it.
    rollAnim->SetStateLength("Anim_LevelRoll", kRollCycleSeconds, "Anim_LevelRoll");
    // The roll clip's event: one step of the number per cycle.
    engine::Ref<Quorvale::Battle::CombatLevelUpTextAnimController> rollRef(roll);
    rollAnim->onCycleEnd = [rollRef](const std::string& state, int) {
        // The handler is told which state finished a cycle, so any other state must be filtered
        // out, or the number would step on while nothing rolls.
        if (state != "Anim_LevelRoll") return;
        if (auto* r = rollRef.get()) r->SetLevelImageText();
    };
    roll->LevelImageTextAnim = engine::Ref<engine::Animator>(rollAnim);
    // Places a caption at x -250 and its value at 150, then returns a Ref to the value alone,
    // since captions are fixed. At 300 wide they span -400 to -100 and 0 to 300, and the calls
    // below set the rows 80 apart.
    auto row = [&](const char* caption, const char* name, float y) {
        Label(content, std::string(name) + "Caption", caption, {-250.f, y}, {300.f, 60.f});
        return engine::Ref<engine::Label>(Label(content, name, "", {150.f, y}, {300.f, 60.f}));
    };
    m.OriginalLevelText = row("Level", "OriginalLevelText", 180.f);
    m.OriginPowerText = row("Fatigue", "OriginPowerText", 100.f);
    m.NewPowerText = row("New fatigue", "NewPowerText", 20.f);
    m.OriginSilverCoinText = row("Coins", "OriginSilverCoinText", -60.f);
    m.NewSilverCoinText = row("New coins", "NewSilverCoinText", -140.f);
    m.LvUpRewardScrollZK =
        engine::Ref<RowCacheScrollList>(RewardList(content, "LvUpRewardList", {0.f, -300.f}));
    m.ConfirmBtn = engine::Ref<engine::Button>(
        UiBuilder::CreateButton(content, "ConfirmBtn", "OK", {0.f, -470.f}, {240.f, 100.f}));
}

}  // namespace

void BattleStoryScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

// Runs in a fixed order: the manager exists before the helpers fill it, the clips are loaded
// before their lengths are asked for, and the covers are created after what they have to cover.
void BattleStoryScene::Build(engine::World& w) {
    engine::Object* mainCamera = w.CreateObject("Main Camera");
    mainCamera->setTag(engine::Camera::kMainCameraTag);
    mainCamera->AddComponent<engine::Camera>();
    auto* battleCamera = w.CreateObject("BattleCamera")->AddComponent<engine::Camera>();
    battleCamera->renderType = engine::Camera::RenderType::Overlay;
    // A common parent for the three letterbox cameras, which the helper below creates under it by
    // name.
    engine::Object* storyCameras = w.CreateObject("StoryCameras");
    auto letterBox = [&](const char* name) {
        return engine::Ref<engine::LetterBoxCamera>(
            w.CreateObject(name, storyCameras)->AddComponent<engine::LetterBoxCamera>());
    };

    auto* m = w.CreateObject("SceneManager_BattleStory")->AddComponent<Manager>();
    m->BattleCamera = engine::Ref<engine::Camera>(battleCamera);
    m->letterBoxCameraSpriteCamera = letterBox("SpriteCamera");
    m->letterBoxCameraUICamera = letterBox("UICamera");
    m->letterBoxCameraClearCamera = letterBox("ClearCamera");

    engine::Canvas* battleCanvas = UiBuilder::CreateCanvas(w, "BattleCanvas", 0);
    m->CanvasBattle = engine::Ref<engine::Canvas>(battleCanvas);
    engine::Object* canvas = battleCanvas->object();
    // The first child of the canvas, so the enemies, cards and covers added later lie over it. It
    // ignores raycasts as it fills the whole screen.
    engine::Image* background =
        UiBuilder::CreateStretched(canvas, "BattleBackground")->object()->AddComponent<engine::Image>();
    background->raycastTarget = false;
    m->BattleBackground = engine::Ref<engine::Image>(background);
    for (const char* f : kFloors) m->FloorSprite.emplace_back(f);
    BuildEnemyField(canvas, *m);
    BuildPetSide(canvas, *m);
    // Placed on the canvas root, so a shake moves the whole battle picture and not one part of it.
    m->_AnimGroup.ScreenAnim = engine::Ref<engine::Animator>(Anim(canvas, {{"Anim_ScreenShake", 0.3f}}));
    engine::Object* start = UiBuilder::CreateStretched(canvas, "BattleStartAnim")->object();
    auto* startAnim = start->AddComponent<engine::Animator>();
    startAnim->SetDefaultState("Idle");
    // Triggers fire once, which suits an opening that plays a single time; the lengths set below
    // then bring the animator back to "Idle".
    startAnim->AddTriggerTransition("PlayDoorOpen", "Anim_DoorOpen");
    startAnim->AddTriggerTransition("PlayBoss", "Anim_Boss");
    // Must come before the loop below, which asks the clips for their lengths. A state the clips
    // do not know gets 1 second, so the opening still ends when the file gives no length.
    m->clips.Load(ReadContent("combat/clips.json"));
    for (const char* state : {"Anim_DoorOpen", "Anim_Boss"})
        startAnim->SetStateLength(state, m->clips.Length("BattleStartAnim", state).value_or(1.f), "Idle");
    m->_AnimGroup.BattleStartAnim = engine::Ref<engine::Animator>(startAnim);
    // Starts transparent and without blocking. Being later than the enemies, the cards and the
    // start animation, it hides them once its alpha is raised.
    engine::Object* cover = UiBuilder::CreateStretched(canvas, "AllBlack")->object();
    cover->AddComponent<engine::Image>()->color = engine::Color::black();
    m->_PetBattleInfo.AllBlack_CG = engine::Ref<engine::CanvasGroup>(Group(cover, 0.f, false));
    // Above the cover: a battle stopped behind it can still be left through the pause popup.
    m->pauseButton = engine::Ref<engine::Button>(
        UiBuilder::CreateButton(canvas, "PauseButton", "Pause", {440.f, 700.f}, {160.f, 90.f}));

    // Read into a local list first and moved over on success, so a table that fails to parse
    // leaves the manager's own untouched. The scene is still built in that case.
    std::vector<Quorvale::Battle::SkillEffectData> rows;
    if (engine::JsonReader::ReadArray(ReadContent("combat/skill_table.json"), rows)) {
        m->skillTable = std::move(rows);
    } else {
        engine::Log::Error("BattleStoryScene: the skill table does not read; skills do nothing");
    }

    BuildResultPages(w, *m);

    // The script player with its driver, chapter loader and starter; the chapters and their start
    // labels are scene data.
    StoryPlayerBuilder::Parts story =
        StoryPlayerBuilder::Build(w, nullptr, Quorvale::HttpConnection::HttpConnection::instance(), true);
    // The chapter lists go into the loader before the manager is given its Ref, so it never sees a
    // loader without this step done.
    StoryPlayerBuilder::ReadChapterLists(*story.loader);
    m->_Scp = engine::Ref<SampleChapter0>(story.loader);
    m->_storyControlManager = engine::Ref<StoryControlManager>(story.driver);
    m->scenarioStarter = engine::Ref<NewStoryPlayerStarter>(story.starter);

    // Has a canvas of its own with the number 50, against 0 for the battle and 10 for the results.
    engine::Object* overlay =
        UiBuilder::CreateStretched(UiBuilder::CreateCanvas(w, "SceneOverlay", 50)->object(), "Overlay")
            ->object();
    overlay->AddComponent<engine::Image>()->color = engine::Color::black();
    // The one group here that starts opaque and blocking: the scene opens black and takes no
    // clicks beneath until the manager fades this group out and stops it blocking.
    m->canvasGroupSceneOverlay = engine::Ref<engine::CanvasGroup>(Group(overlay, 1.f, true));
}
