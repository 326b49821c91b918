/*
 * Overwrites a label's text with the given string; a null label is ignored.
 */
#include "shell/devtools/AnimationScriptManager.h"

#include "engine/ui/Label.h"

void AnimationScriptManager::ChangeText(engine::Label* text, const std::string& content) {
    if (text != nullptr) text->text = content;
}
