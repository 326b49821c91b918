/*
 * Checks that a UILangText component replaces the text of its label with the language table's text
 * for its key, on the first frame, and leaves the label alone when the table has nothing to give.
 */
#include <gtest/gtest.h>

#include "data/lang/LanguageManager.h"
#include "data/lang/UILangText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "support/EngineTest.h"

namespace {

class UILangTextTest : public qvtest::EngineTest {
protected:
    UILangTextTest() {
        LoadEmptyScene();
        auto* language = world().CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        language->loadLanguage(
            LanguageManager::TextAssetSource([](const std::string&) -> std::optional<std::string> {
                // Every asset name gets this same table; "Empty" is a known key without a text,
                // unlike "Missing", which has no line.
                return std::string("Confirm:確認\nEmpty:\n");
            }));
        canvas = engine::UiBuilder::CreateCanvas(world(), "Canvas")->object();
    }
    engine::Label* Labelled(const std::string& key) {
        auto* label =
            engine::UiBuilder::CreateLabel(canvas, key.empty() ? "nokey" : key, "default", {0, 0}, {100, 40});
        // An empty key stays empty here; "nokey" merely names the object.
        label->object()->AddComponent<UILangText>()->key = key;
        return label;
    }
    engine::Object* canvas = nullptr;
};

TEST_F(UILangTextTest, TakesTheTableTextOnlyWhenThereIsOne) {
    auto* found = Labelled("Confirm");
    auto* empty = Labelled("Empty");
    auto* missing = Labelled("Missing");
    auto* none = Labelled("");
    EXPECT_EQ(found->text, "default");  // not before the first frame
    stepFrames(1);
    EXPECT_EQ(found->text, "確認");
    EXPECT_EQ(empty->text, "default");
    EXPECT_EQ(missing->text, "default");
    EXPECT_EQ(none->text, "default");
}

}  // namespace
