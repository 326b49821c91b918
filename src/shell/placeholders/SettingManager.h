/*
 * Declares a tabbed scene manager whose lists feed PageTabs.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

class SettingManager : public ISceneManager {
public:
    // Page i goes with tab i in btn_List; a tab beyond the last page can only get the idle look.
    std::vector<engine::Ref<engine::Object>> con_Pages;
    std::vector<engine::Ref<engine::Button>> btn_List;
    std::vector<std::string> btn_img;

    void StateBegin() override;
    void SelectPage(int index);
    void BackToMainLobby();
};
