#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// The manager of the customer-service scene: a row of tab buttons over one content page each,
// and a way back to the lobby. No state type, scene name or route leads here yet.
class CustomerServiceManager : public ISceneManager {
public:
    static constexpr engine::Color kTabTextColor{0.31f, 0.83f, 0.98f, 1.f};
    static constexpr engine::Color kSelectedTabTextColor{0.8f, 0.32f, 0.f, 1.f};

    void StateBegin() override;
    void StateEnd() override {}
    void StateUpdate() override {}

    void SelectPage(int index);
    void BackToMainLobby();

    // Set in the scene: pages and tabs in the same order (at least as many tabs as pages);
    // btn_img[0] the background of a tab not selected, btn_img[1] of the selected one.
    std::vector<engine::Object*> con_Pages;
    std::vector<engine::Button*> btn_List;
    std::vector<std::string> btn_img;
};
