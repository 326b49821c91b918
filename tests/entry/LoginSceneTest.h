#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ServerOverride.h"
#include "data/prefs/QZVJsonManager.h"
#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/UiDriver.h"
#include "entry/LoginManager.h"
#include "gameserver/GameHandlers.h"
#include "gameserver/ScriptedReply.h"
#include "scenes/GameScenes.h"
#include "shell/loop/GameLoop.h"
#include "support/HttpTest.h"

namespace qvtest {

struct ShownPopup {
    std::string name;
    std::vector<std::string> texts;
};

// The whole game booted against the local game server (its version current) up to the login
// scene. loginServer, when set before Enter(), replaces every region's login-server address.
class LoginSceneTest : public HttpTest {
protected:
    static constexpr const char* kFolder = "Scripts/00.Core/JsonData";

    LoginSceneTest() : HttpTest(false) {
        GameScenes::RegisterAll(world());
        ServerOverride::Install(world(), server().baseUrl());
        world().scenes().Register(GameScenes::kLoginSceneName, 1, [this](engine::World& w) {
            ++loginBuilds;
            GameScenes::BuildLoginScene(w);
            auto* m = w.FindFirstComponent<LoginManager>();
            if (m == nullptr || loginServer.empty()) return;
            for (NetConfigData& entry : m->netConfig.listNetConfigData) entry.urlLogin = loginServer;
        });
        world().Service<engine::PopupFacility>().onShown.AddListener([this](engine::Popup& p) {
            ShownPopup shown{p.templateName(), {}};
            for (size_t i = 0; i < p.textSlotCount(); ++i) shown.texts.push_back(p.text(i));
            popups.push_back(shown);
        });
        server().patchState({{"version", qvtools::GameHandlers::VersionState(kVersion, kVersion)}});
        // No announcement unless a test gives one.
        server().setReply("GET", "/login/annc", qvtools::ScriptedReply{200, R"({"list":[]})", {}});
        driver = std::make_unique<engine::UiDriver>(world());
    }

    template <class Record>
    static void SaveFile(const std::string& name, const Record& record) {
        QZV_Script::QZVJsonManager<Record>(kFolder, name, record).Save();
    }
    template <class Record>
    static std::optional<Record> LoadFile(const std::string& name) {
        return QZV_Script::QZVJsonManager<Record>(kFolder, name, Record{}).Load();
    }

    std::string scene() { return world().scenes().activeScene().name; }
    bool StepUntilScene(const std::string& name, int maxFrames = 600) {
        return stepUntil([&] { return scene() == name; }, maxFrames);
    }
    LoginManager* manager() { return world().FindFirstComponent<LoginManager>(); }

    // Boots and steps until the login scene reports itself ready; the requests so far are forgotten.
    void Enter() {
        world().scenes().LoadScene(0);
        stepFrames(1);
        ASSERT_TRUE(StepUntilScene(GameScenes::kLoginSceneName));
        ASSERT_TRUE(stepUntil([&] { return manager() != nullptr && manager()->GetIsInitialize(); }, 60));
        stepUntil([&] { return !driver->busy(); }, 5);
    }

    void Press(const std::string& path) {
        auto result = driver->Press(path);
        ASSERT_TRUE(result) << result.error;
        stepUntil([&] { return !driver->busy(); }, 60);
    }
    void Type(const std::string& path, const std::string& text) {
        auto result = driver->Type(path, text);
        ASSERT_TRUE(result) << result.error;
        stepUntil([&] { return !driver->busy(); }, 60);
    }
    void Pick(const std::string& path, int index) {
        auto result = driver->Pick(path, index);
        ASSERT_TRUE(result) << result.error;
        stepUntil([&] { return !driver->busy(); }, 60);
    }
    // Requests to one path since the start, in order.
    std::vector<qvtools::RecordedRequest> RequestsTo(const std::string& path) {
        std::vector<qvtools::RecordedRequest> out;
        for (auto& r : server().requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }
    bool StepUntilPopup(size_t count, int maxFrames = 300) {
        return stepUntil([&] { return popups.size() >= count; }, maxFrames);
    }

    std::string loginServer;
    int loginBuilds = 0;
    std::vector<ShownPopup> popups;
    std::unique_ptr<engine::UiDriver> driver;
};

}  // namespace qvtest
