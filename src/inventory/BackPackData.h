/*
 * Bundles the widgets of the backpack panel as raw pointers that start null and lists that start
 * empty. The struct owns none of the widgets: a copy points at the same objects, and destroying it
 * frees none of them.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Label;
class Toggle;
}  // namespace engine
class RowCacheScrollList;

// The backpack panel's scene references, gathered by the lobby hub and copied whole into the
// panel. It lives beside the panel so the panel need not know the hub.
struct BackPackData {
    RowCacheScrollList* BP_ScrollZK = nullptr;
    engine::Label* Tex_Number = nullptr;
    engine::Button* OpenBPBtn = nullptr;
    engine::Button* CloseBPBtn = nullptr;
    engine::Button* CategoryBtn = nullptr;
    engine::Button* CategoryConfirmBtn = nullptr;
    engine::Button* ClosePetInfoBtn = nullptr;
    engine::Button* CloseItemInfoBtn = nullptr;
    engine::Button* CloseItemUseBtn = nullptr;
    engine::CanvasGroup* CVBackPack_CG = nullptr;
    engine::CanvasGroup* Category_CG = nullptr;
    engine::CanvasGroup* PetInfo_CG = nullptr;
    engine::CanvasGroup* ItemInfo_CG = nullptr;
    engine::CanvasGroup* ItemUse_CG = nullptr;
    engine::Toggle* TogglePets = nullptr;
    engine::Toggle* ToggleItem = nullptr;
    // The position in the list is the key that BackPackManager stores when the toggle goes on, so
    // the order matters. Entry 0 is chosen again whenever a tab is loaded.
    std::vector<engine::Toggle*> CategoryKinds;
    // Entry 0 sets the panel's CategoryWays flag to false and entry 1 sets it to true; further
    // entries are not wired.
    std::vector<engine::Toggle*> CategoryWays;
    engine::Label* PetTitle = nullptr;
    engine::Image* PetImage = nullptr;
    engine::Animator* PetInfoImageAnim = nullptr;
    engine::Animator* BaseImageAnim = nullptr;
    engine::Image* PetRareImg = nullptr;
    // Indexed by the numeric value of the pet's rarity.
    std::vector<std::string> PetRareSprite;
    engine::Label* PetLVText = nullptr;
    engine::Label* PetHPText = nullptr;
    engine::Label* PetATKText = nullptr;
    engine::Label* PetSPDText = nullptr;
    engine::Label* PetSkillName = nullptr;
    engine::Label* PetSkillInst = nullptr;
    engine::Label* ItemTitle = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Label* ItemInst = nullptr;
    engine::Image* ItemUseImg = nullptr;
    engine::Label* ItemUseEffect = nullptr;
    engine::Label* HintText = nullptr;
    engine::Button* ConfirmBtn = nullptr;
};
