#include "support/RoleSelectionTest.h"

#include <gtest/gtest.h>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "entry/SelectPlayerManager.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"

namespace qvtest {

RoleSelectionTest::RoleSelectionTest() {
    world().Service<engine::PopupFacility>().onShown.AddListener([this](engine::Popup& p) {
        ShownPopup shown{p.templateName(), {}};
        for (size_t i = 0; i < p.textSlotCount(); ++i) shown.texts.push_back(p.text(i));
        popups.push_back(shown);
    });
    SaveLanguage("0");
    TCPconnection::Token = kLoginToken;
}

void RoleSelectionTest::Boot() {
    BootShellTest::Boot();
    booted_ = true;
}

void RoleSelectionTest::SaveLanguage(const std::string& code) {
    UserLangData data;
    data.userLang = code;
    QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", data).Save();
}

bool RoleSelectionTest::Enter(int maxFrames, bool expectReady) {
    if (!booted_) Boot();
    if (AssetBundleManager* bundles = AssetBundleManager::instance()) bundles->framesUntilDone = 0;
    shell()->ScenceTransform("SelectPlayer");
    auto ready = [this] {
        SelectPlayerManager* m = manager();
        return m != nullptr && m->GetIsInitialize();
    };
    if (expectReady) return stepUntil(ready, maxFrames);
    stepFrames(maxFrames);
    return ready();
}

SelectPlayerManager* RoleSelectionTest::manager() {
    return world().FindFirstComponent<SelectPlayerManager>();
}

std::string RoleSelectionTest::scene() { return world().scenes().activeScene().name; }

bool RoleSelectionTest::StepUntilScene(const std::string& name, int maxFrames) {
    return stepUntil([&] { return scene() == name; }, maxFrames);
}

std::string RoleSelectionTest::Text(const std::string& path) {
    auto* label = driver().Get<engine::TextGraphic>(path);
    return label != nullptr ? label->text : "<missing>";
}

bool RoleSelectionTest::Interactable(const std::string& path) {
    auto* button = driver().Get<engine::Button>(path);
    EXPECT_NE(button, nullptr) << path;
    return button != nullptr && button->interactable;
}

void RoleSelectionTest::TypeName(const std::string& text) {
    auto result = driver().Type(std::string(kCreate) + "input_name", text);
    ASSERT_TRUE(result.ok) << result.error;
}

void RoleSelectionTest::ClosePopup() {
    engine::Popup* top = topPopup();
    ASSERT_NE(top, nullptr);
    Press("Popups/" + top->templateName() + "/Panel/Button0");
}

size_t RoleSelectionTest::CountRequests(const std::string& method, const std::string& target) {
    size_t n = 0;
    for (const auto& r : server().requests()) n += r.method == method && r.target == target ? 1 : 0;
    return n;
}

}  // namespace qvtest
