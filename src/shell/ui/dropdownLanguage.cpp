/*
 * Connects a drop-down on the same object to the language choice. A change is saved first, then
 * the language table is reloaded, and last the shell is asked for the login scene. A missing
 * manager or shell is logged and does not stop the remaining steps.
 */
#include "shell/ui/dropdownLanguage.h"

#include "data/lang/LanguageManager.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "shell/loop/GameLoop.h"

void dropdownLanguage::OnFirstFrame() {
    m_Dropdown = engine::Ref<engine::Dropdown>(GetComponent<engine::Dropdown>());
    if (!m_Dropdown) {
        engine::Log::Error("dropdownLanguage: no drop-down on " + object()->path());
        return;
    }
    // A component destroyed before its drop-down ignores the change.
    m_Dropdown->onValueChanged.AddListener([self = engine::Ref<dropdownLanguage>(this)](int value) {
        if (dropdownLanguage* me = self.get()) me->DropdownValueChanged(value);
    });
}

void dropdownLanguage::DropdownValueChanged(int value) {
    engine::Log::Info("dropdownLanguage: " + std::to_string(value));
    UserLangData chosen;
    // The option's index is stored as text, so picking the third option saves "2".
    chosen.userLang = std::to_string(value);
    _userlangdata = chosen;
    _qzvjsUserLang.emplace(folderName, "userLang", chosen);
    _qzvjsUserLang->Save();

    if (LanguageManager* language = LanguageManager::Instance()) {
        language->loadLanguage();
    } else {
        engine::Log::Error("dropdownLanguage: no LanguageManager");
    }
    if (GameLoop* shell = GameLoop::Instance()) {
        shell->ScenceTransform("Login");
    } else {
        engine::Log::Error("dropdownLanguage: no GameLoop");
    }
}
