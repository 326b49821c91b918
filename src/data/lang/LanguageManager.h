#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The language text table: loads the table of the chosen language from a text asset and answers
// look-ups by key. Its object survives scene loads; the one that woke last is Instance().
class LanguageManager : public engine::Component {
public:
    using Table = std::map<std::string, std::string>;
    // Finds a text asset by name in a bundle; none when the bundle has no such asset.
    using TextAssetSource = std::function<std::optional<std::string>(const std::string& assetName)>;

    // Language tables are a few kilobytes; a bundle asset beyond this is not loaded.
    static constexpr size_t kMaxTextAssetBytes = 4 * 1024 * 1024;
    // Where the built-in text assets live under the content folder.
    static constexpr const char* kBuiltInFolder = "texts/";

    static LanguageManager* Instance();

    // Reloads the table: the choice from "userLang" (or the system language on first run), then
    // the text asset of that language, from the built-in resources or from the bundle.
    void loadLanguage();
    void loadLanguage(const TextAssetSource& bundle);

    const std::string& GetUserLang() const { return user_lang; }
    // The table's text for key, or the empty text; loads the built-in table first if none is loaded.
    std::string GetText(const std::string& key);

    const std::string& language() const { return language_; }
    const std::optional<Table>& table() const { return dict; }
    const std::optional<UserLangData>& userLangData() const { return _userlangdata; }

    // Adds the asset's lines to the table: "key:text", LF-separated; see the .cpp for the rules.
    static void ParseTextAsset(std::string_view asset, Table& table, std::string_view assetName);
    // The built-in text asset of that name, or none.
    static std::optional<std::string> BuiltInTextAsset(const std::string& assetName);
    // "English", "ChineseSimplified" or "ChineseTraditional" for a choice code.
    static std::string LanguageForChoice(const std::string& choice);

    std::string folderName = "Scripts/00.Core/JsonData";

protected:
    void OnCreate() override;

private:
    void Load(const TextAssetSource& source);

    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string language_ = "English";
    std::optional<Table> dict;
    std::string user_lang;
};
