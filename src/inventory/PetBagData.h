/*
 * Carries widget pointers and sprite names from the scene to PetBackageManager::SetSceneRefs and
 * has no behaviour of its own. Widgets are held by pointer, so forward declarations are enough,
 * and copying the struct copies the pointers, not the widgets. Pointers start null, which lets the
 * receiver tell a reference that was not set. PetBackageManager keeps similar fields under its own
 * names, so a new widget has to be added on both sides.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
class Toggle;
}  // namespace engine
class Cell_TeamMember;
class RowCacheScrollList;

// The pet panel's scene references, as the lobby hub holds them (its own field names) and hands
// them to the pet bag when it builds it. It lives beside the panel so the panel need not know the hub.
struct PetBagData {
    // Sizes the member array here and the one in PetBackageManager, so the two cannot drift apart.
    static constexpr int kTeamSlots = 4;
    // Matches the six before and after pairs below: level, HP, ATK, SPD, fragment count and coins.
    // The two arrow lists are vectors that this constant does not size, and the page loops by
    // their real length.
    static constexpr int kLevelPointers = 6;  // one arrow a row of the level-up page

    RowCacheScrollList* Inf_PetScroll = nullptr;
    // The empty braces set the four pointers to null.
    std::array<Cell_TeamMember*, kTeamSlots> teamMembers{};
    engine::CanvasGroup* Background_CG = nullptr;
    engine::Button* PetTeamBtn = nullptr;
    engine::CanvasGroup* CanvasPet_CG = nullptr;
    engine::Button* ExitPetBackageBtn = nullptr;
    engine::CanvasGroup* IsExistPetText_CG = nullptr;
    engine::Toggle* RAREToggle = nullptr;
    engine::Toggle* HPToggle = nullptr;
    engine::Toggle* ATKToggle = nullptr;
    engine::Toggle* SPDToggle = nullptr;
    std::vector<std::string> RareTypeSprite, RareInfoSprite, RareTeamSprite;
    engine::Toggle* Team0_Toggle = nullptr;
    engine::Toggle* Team1_Toggle = nullptr;
    engine::Toggle* Team2_Toggle = nullptr;
    engine::CanvasGroup* PointerDownHint_CG = nullptr;
    engine::Animator* PointerDownHintAnim = nullptr;
    // Info page.
    engine::CanvasGroup* PetInfoFrame = nullptr;
    engine::Label* PetName = nullptr;
    engine::Image* PetImage = nullptr;
    engine::Image* RareImage = nullptr;
    engine::Animator* PetInfoImageAnim = nullptr;
    engine::Animator* BaseImageAnim = nullptr;
    engine::Label* LVText = nullptr;
    engine::Label* HPText = nullptr;
    engine::Label* ATKText = nullptr;
    engine::Label* SPDText = nullptr;
    engine::Label* PercentCountText = nullptr;
    engine::Object* LevelUp = nullptr;
    engine::Button* LevelUpBtn = nullptr;
    engine::Animator* PointerAnim = nullptr;
    engine::Image* Skill_Image = nullptr;
    engine::Label* Skill_Cost = nullptr;
    engine::Label* SkillName = nullptr;
    engine::Label* SkillInstruction = nullptr;
    engine::Button* ExitPetInfoBtn = nullptr;
    // Skill frame.
    engine::CanvasGroup* SkillFrame_CG = nullptr;
    engine::Image* SkillImage = nullptr;
    engine::Label* SkillCostText = nullptr;
    engine::Label* SkillNameText = nullptr;
    engine::Label* SkillInstructionText = nullptr;
    engine::Button* SkillPageExitBtn = nullptr;
    // Level-up page.
    engine::CanvasGroup* LevelUpFrame_CG = nullptr;
    engine::Image* PetLevelImage = nullptr;
    engine::Image* RareLevelImage = nullptr;
    engine::Label* LevelPetNameText = nullptr;
    // The left label of a pair shows the present value. The right one shows the next value, or the
    // cost in the fragment and coin rows.
    engine::Label *LVBeforeText = nullptr, *LVAfterText = nullptr;
    engine::Label *HPBeforeText = nullptr, *HPAfterText = nullptr;
    engine::Label *ATKBeforeText = nullptr, *ATKAfterText = nullptr;
    engine::Label *SPDBeforeText = nullptr, *SPDAfterText = nullptr;
    engine::Label *CountBeforeText = nullptr, *CountAfterText = nullptr;
    engine::Label *SCoinBeforeText = nullptr, *SCoinAfterText = nullptr;
    // Entry i here and entry i of LevelPointer_CG are used together for the same arrow, so both
    // lists must be filled in the same order.
    std::vector<engine::Animator*> LevelPointerAnim;
    std::vector<engine::CanvasGroup*> LevelPointer_CG;
    engine::Button* CancelBtn = nullptr;
    engine::Button* UpgrateBtn = nullptr;
};
