/*
 * Holds one story chapter row as plain values and, in JsonFields, pairs each JSON key with the
 * member it belongs to. The pictures stay as names, so a row owns no loaded asset.
 */
#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// One story chapter row. Pictures are asset names.
struct CombatChapterData {
    std::string indexChapter;
    std::string indexChapter_0;
    std::string nameChapter;
    std::string nameChapter_0;
    std::string spriteBackGround;
    // Both flags start false, so a row built without data is neither active nor interactable.
    bool isActive = false;
    bool isInteractable = false;
    std::string spriteBtnCombatChapter;
    std::string statusBtn;
    std::string statusBtn_0;
    // Text here, while CombatLevelData keeps its own api as an int32_t.
    std::string api;

    static constexpr auto JsonFields() {
        using R = CombatChapterData;
        return engine::JsonFields(
            engine::Field("indexChapter", &R::indexChapter),
            engine::Field("indexChapter_0", &R::indexChapter_0),
            engine::Field("nameChapter", &R::nameChapter), engine::Field("nameChapter_0", &R::nameChapter_0),
            engine::Field("spriteBackGround", &R::spriteBackGround), engine::Field("isActive", &R::isActive),
            engine::Field("isInteractable", &R::isInteractable),
            engine::Field("spriteBtnCombatChapter", &R::spriteBtnCombatChapter),
            engine::Field("statusBtn", &R::statusBtn), engine::Field("statusBtn_0", &R::statusBtn_0),
            engine::Field("api", &R::api));
    }
};
