/*
 * Fills one level row from its data and routes the button's click to the callback stored last.
 * Texts go through a language lookup with a fallback, so a missing translation still leaves
 * something to read.
 */
#include "story/StageItem.h"

#include <string>

#include "data/lang/LanguageManager.h"
#include "data/tables/DataBaseCombatLevel.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {
// The fallback covers three cases: an empty key, no language manager, and a lookup that gives
// empty text.
std::string LangOr(const std::string& key, const std::string& fallback) {
    LanguageManager* lang = key.empty() ? nullptr : LanguageManager::Instance();
    std::string text = lang != nullptr ? lang->GetText(key) : std::string();
    return text.empty() ? fallback : text;
}

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->object()->SetActive(shown);
}
}  // namespace

void StageItem::OnFirstFrame() {
    if (levelBtn)
        levelBtn->onClick.AddListener([this] {
            // The member is read at click time, so one listener serves each later SetItem on a
            // reused row.
            if (callback) callback();
        });
}

void StageItem::SetItem(const CombatLevelData& data, std::function<void()> cb) {
    object()->SetActive(data.isActive);
    // A hidden row returns early and keeps its former texts and callback until it is filled again.
    if (!data.isActive) return;
    if (levelBtn) levelBtn->interactable = data.isInteractable;
    for (size_t j = 0; j < data.datasAchievement.size(); ++j) {
        // More achievements than star images ends only the star loop; the rest of the row is still
        // filled.
        if (j >= starClose.size() || j >= starOpen.size()) {
            engine::Log::Error("StageItem: no star " + std::to_string(j + 1) + " for level " +
                               data.indexLevel);
            break;
        }
        Show(starClose[j], !data.datasAchievement[j].star);
        Show(starOpen[j], data.datasAchievement[j].star);
    }
    if (stageName) stageName->text = LangOr(data.nameLevel_0, data.nameLevel);
    if (status) {
        // The status text is both key and fallback, so without a translation it is shown as it
        // stands.
        status->text = LangOr(data.statusBtn, data.statusBtn);
        status->object()->SetActive(!data.isInteractable);
    }
    if (energy) energy->text = std::to_string(data.energyLevel);
    if (indexText) indexText->text = data.indexLevel;
    callback = std::move(cb);
}
