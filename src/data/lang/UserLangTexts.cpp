/*
 * Reads the saved language choice and, when one is set, swaps the caller's default texts for those
 * of the language table; results go out through references the caller supplies, so no state is
 * kept here.
 */
#include "data/lang/UserLangTexts.h"

#include <utility>

#include "data/lang/LanguageManager.h"

std::optional<UserLangData> UserLangTexts::Load(std::optional<QZV_Script::QZVJsonManager<UserLangData>>& file,
                                                const std::string& folderName) {
    file.emplace(folderName, kFileName, UserLangData{});
    return file->Load();
}

bool UserLangTexts::Replace(std::initializer_list<Text> texts) {
    LanguageManager* lang = LanguageManager::Instance();
    if (lang == nullptr) return false;
    for (const Text& entry : texts) {
        std::string found = lang->GetText(entry.key);
        if (!found.empty()) entry.text = std::move(found);
    }
    return true;
}

bool UserLangTexts::Localize(const Choice& choice, const std::string& folderName,
                             std::initializer_list<Text> texts) {
    choice.data = Load(choice.file, folderName);
    if (!choice.data) return false;
    choice.userLang = choice.data->userLang;
    // Replace's result is dropped: without a language manager this still returns true, because the
    // choice itself was read.
    if (!choice.userLang.empty()) Replace(texts);
    return true;
}
