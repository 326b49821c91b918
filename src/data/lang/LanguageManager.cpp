#include "data/lang/LanguageManager.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

namespace {

engine::Ref<LanguageManager> g_instance;
engine::StaticReset g_reset([] { g_instance.reset(); });

const char* kUserLangFile = "userLang";

}  // namespace

LanguageManager* LanguageManager::Instance() { return g_instance.get(); }

void LanguageManager::OnCreate() {
    if (LanguageManager* existing = g_instance.get(); existing != nullptr && existing != this) {
        // A reloaded boot scene brings a copy: it is not kept, so it goes with that scene.
        engine::Log::Warning("LanguageManager: an instance already exists; this one stays disabled");
        SetEnabled(false);
        return;
    }
    g_instance = this;
    world().KeepAcrossSceneLoads(object());
}

std::string LanguageManager::LanguageForChoice(const std::string& choice) {
    if (choice == "1") return "ChineseSimplified";
    if (choice == "2") return "ChineseTraditional";
    return "English";
}

void LanguageManager::loadLanguage() { Load(&LanguageManager::BuiltInTextAsset); }

void LanguageManager::loadLanguage(const TextAssetSource& bundle) {
    if (!bundle) {
        Load(&LanguageManager::BuiltInTextAsset);
        return;
    }
    Load(bundle);
}

void LanguageManager::Load(const TextAssetSource& source) {
    dict.emplace();
    _userlangdata.emplace();

    _qzvjsUserLang.emplace(folderName, kUserLangFile, UserLangData{});
    std::optional<UserLangData> saved = _qzvjsUserLang->Load();
    std::string choice;
    if (saved) {
        _userlangdata = saved;
        choice = saved->userLang;
    } else {
        _userlangdata.reset();
    }
    user_lang = choice;

    if (!choice.empty()) {
        language_ = LanguageForChoice(choice);
    } else {
        // First run: follow the device, and remember that choice.
        const std::string& system = engine::Application::Current().systemLanguage;
        std::string code = "0";
        language_ = "English";
        if (system == "ChineseSimplified") {
            language_ = system;
            code = "1";
        } else if (system == "ChineseTraditional") {
            language_ = system;
            code = "2";
        }
        UserLangData chosen;
        chosen.userLang = code;
        _userlangdata = chosen;
        QZV_Script::QZVJsonManager<UserLangData>(folderName, kUserLangFile, chosen).Save();
    }

    std::optional<std::string> asset = source(language_);
    if (!asset) {
        engine::Log::Warning("沒有這個語言的翻譯文件");
        return;
    }
    if (asset->size() > kMaxTextAssetBytes) {
        engine::Log::Warning("語言檔 " + language_ + " 超過 " + std::to_string(kMaxTextAssetBytes) +
                             " 位元組，未載入");
        return;
    }
    ParseTextAsset(*asset, *dict, language_);
}

std::string LanguageManager::GetText(const std::string& key) {
    if (!dict) loadLanguage();
    auto it = dict->find(key);
    if (it == dict->end()) return {};
    return it->second;
}

// Lines are split on LF and empty ones skipped. A line is cut at its colons: the key is what
// comes before the first, the text what lies between the first and the second; the rest is
// dropped. Nothing is trimmed, so a CR before the LF stays at the end of the text. A line
// without a colon is skipped and logged; a key seen again takes the later line's text.
void LanguageManager::ParseTextAsset(std::string_view asset, Table& table, std::string_view assetName) {
    size_t lineNumber = 0;
    size_t start = 0;
    while (start <= asset.size()) {
        size_t end = asset.find('\n', start);
        if (end == std::string_view::npos) end = asset.size();
        std::string_view line = asset.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        if (line.empty()) continue;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            engine::Log::Warning("語言檔 " + std::string(assetName) + " 第 " + std::to_string(lineNumber) +
                                 " 行沒有冒號，已略過");
            continue;
        }
        std::string_view key = line.substr(0, colon);
        std::string_view rest = line.substr(colon + 1);
        std::string_view text = rest.substr(0, rest.find(':'));
        auto [it, inserted] = table.try_emplace(std::string(key), text);
        if (!inserted) {
            engine::Log::Warning("語言檔 " + std::string(assetName) + " 第 " + std::to_string(lineNumber) +
                                 " 行的鍵 " + std::string(key) + " 重複，以此行為準");
            it->second = text;
        }
    }
}

std::optional<std::string> LanguageManager::BuiltInTextAsset(const std::string& assetName) {
    std::string path = engine::Application::ContentFile(std::string(kBuiltInFolder) + assetName + ".txt");
    std::string text;
    auto read = engine::FileRead::Whole(path, text, kMaxTextAssetBytes);
    if (read) return text;
    if (!read.missing()) engine::Log::Warning("語言檔 " + assetName + " 無法讀取: " + read.reason);
    return std::nullopt;
}
