#pragma once
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Ref.h"
#include "shell/widgets/SnapScrollCell.h"
#include "story/Context.h"
#include "story/ItemDataCombatChapter.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
}  // namespace engine
class UIEventManager;

// One chapter of the carousel: its picture, its button (interactable while the chapter is
// unlocked), which fetches the chapter's levels and opens the level page, and the locked
// chapter's status text. Its pose along the carousel is the animator's state "scroll" held at the
// cell's position.
class CellCombatChapter : public SnapScrollCell<ItemDataCombatChapter, Context> {
public:
    static constexpr const char* kScrollState = "scroll";

    UIEventManager* uIEventManager = nullptr;  // not used
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> imageBG;
    engine::Ref<engine::Button> btnChapter;
    engine::Ref<engine::Label> textStatus;
    float currentPosition = 0.f;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userLangData;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";

    void UpdateContent(const ItemDataCombatChapter& item) override;
    void UpdatePosition(float position) override;

protected:
    void OnEnable() override { UpdatePosition(currentPosition); }

private:
    void FetchLevels(const ItemDataCombatChapter& item);
};
