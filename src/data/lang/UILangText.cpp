#include "data/lang/UILangText.h"

#include "data/lang/LanguageManager.h"
#include "engine/ui/TextGraphic.h"

void UILangText::OnFirstFrame() {
    if (key.empty()) return;
    LanguageManager* language = LanguageManager::Instance();
    if (language == nullptr) return;
    std::string text = language->GetText(key);
    if (text.empty()) return;
    // The text label and the text-mesh label share one base here.
    if (auto* label = GetComponent<engine::TextGraphic>()) label->text = text;
}
