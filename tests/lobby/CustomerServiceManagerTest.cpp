// The customer-service scene: its state begins it on the first page, each tab shows its own page
// and marks itself, and the back button returns straight to the lobby.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LobbyFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "lobby/CustomerServiceManager.h"
#include "lobby/CustomerServiceState.h"
#include "scenes/CustomerServiceScene.h"
#include "shell/states/LoadingManager.h"

namespace {

constexpr int kPages = CustomerServiceScene::kPages;

// The scene loaded by its build index, as a developer would (no route leads there), and its
// state begun on its manager.
class CustomerServiceTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        world().scenes().LoadScene(CustomerServiceScene::kBuildIndex);
        ASSERT_TRUE(stepUntil([&] { return manager() != nullptr; }, 30));
        state = std::make_unique<CustomerServiceState>(controller());
        state->SetSceneManager(manager());
        state->StateBegin();
    }
    CustomerServiceManager* manager() { return world().FindFirstComponent<CustomerServiceManager>(); }
    engine::Button* Tab(int i) { return manager()->btn_List[static_cast<size_t>(i)]; }
    std::string Background(int i) { return Tab(i)->object()->GetComponent<engine::Image>()->sprite; }
    engine::Label* Caption(int i) { return Tab(i)->object()->GetComponentInChildren<engine::Label>(); }
    // Page `shown` alone is active, its tab alone selected.
    void ExpectSelected(int shown) {
        for (int i = 0; i < kPages; ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            bool selected = i == shown;
            EXPECT_EQ(manager()->con_Pages[static_cast<size_t>(i)]->activeSelf(), selected);
            EXPECT_EQ(Background(i), manager()->btn_img[selected ? 1 : 0]);
            if (engine::Label* caption = Caption(i)) {
                EXPECT_EQ(caption->color, selected ? CustomerServiceManager::kSelectedTabTextColor
                                                   : CustomerServiceManager::kTabTextColor);
            }
        }
    }

    std::unique_ptr<CustomerServiceState> state;
};

TEST_F(CustomerServiceTest, TheSceneBeginsOnTheFirstPageAndEachTabSwitchesToItsOwn) {
    ExpectSelected(0);
    for (int tab : {2, 1, 1, 0}) {  // the same tab twice leaves everything as it was
        SCOPED_TRACE("tab " + std::to_string(tab));
        Tab(tab)->Press();
        ExpectSelected(tab);
    }
}

TEST_F(CustomerServiceTest, ATabWithoutALabelOnlyChangesItsBackground) {
    Caption(1)->object()->SetActive(false);
    ASSERT_EQ(Caption(1), nullptr);
    Tab(1)->Press();
    ExpectSelected(1);
    Tab(2)->Press();
    ExpectSelected(2);
}

TEST_F(CustomerServiceTest, AnIndexWithoutAPageChangesNothing) {
    Tab(2)->Press();
    for (int index : {-1, kPages}) {
        manager()->SelectPage(index);
        ExpectSelected(2);
    }
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "CustomerServiceManager.SelectPage"));
}

TEST_F(CustomerServiceTest, NoRouteLeadsHereAndBackGoesStraightToTheLobby) {
    EXPECT_FALSE(LoadingManager::Routes("CustomerService"));
    engine::Button* back = nullptr;
    for (engine::Button* b : world().FindAllComponents<engine::Button>())
        if (b->object()->name() == "BtnBack") back = b;
    ASSERT_NE(back, nullptr);
    back->Press();
    EXPECT_EQ(controller()->NowSceneStateType(), SceneStateType::MainLobbyState)
        << "not through the loading scene";
    ASSERT_TRUE(stepUntil([&] { return lobby() != nullptr && controller()->runBegin(); }, 600));
    EXPECT_EQ(controller()->NowSceneStateType(), SceneStateType::MainLobbyState);
}

}  // namespace
