#pragma once
#include <initializer_list>
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"

// What the scene managers share when they set up their texts: the language choice read from the
// preference file "userLang", and their English defaults replaced by the language table's texts.
// Each manager keeps its own fields and its own reaction to a choice that cannot be read.
class UserLangTexts {
public:
    static constexpr const char* kFileName = "userLang";

    // A manager's text field and the key of its text in the language table.
    struct Text {
        std::string& text;
        const char* key;
    };

    // The manager's own state for the choice.
    struct Choice {
        std::optional<QZV_Script::QZVJsonManager<UserLangData>>& file;
        std::optional<UserLangData>& data;
        std::string& userLang;
    };

    // Makes file afresh for "userLang" in folderName and reads it: the choice, or none when the file
    // is missing or holds no record.
    static std::optional<UserLangData> Load(std::optional<QZV_Script::QZVJsonManager<UserLangData>>& file,
                                            const std::string& folderName);

    // Each text becomes the table's text for its key, unless that is empty: a key the table lacks
    // keeps the default. False, with nothing changed, when there is no language table.
    static bool Replace(std::initializer_list<Text> texts);

    // Reads the choice into choice.file and choice.data; when it was read, sets choice.userLang and,
    // unless the choice is empty, replaces the texts (no table: they stay). False when the choice
    // cannot be read: choice.userLang and the texts are left as they were, for the caller to log.
    static bool Localize(const Choice& choice, const std::string& folderName,
                         std::initializer_list<Text> texts);
};
