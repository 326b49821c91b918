/*
 * Begins on page 0, so one page is showing from the start, and passes its own lists to PageTabs;
 * the way back to the lobby needs the shell.
 */
#include "shell/placeholders/SettingManager.h"

#include "shell/loop/GameLoop.h"
#include "shell/placeholders/PageTabs.h"

void SettingManager::StateBegin() {
    ISceneManager::StateBegin();
    SelectPage(0);
}

void SettingManager::SelectPage(int index) {
    PageTabs::SelectPage(index, con_Pages, btn_List, btn_img, "SettingManager");
}

void SettingManager::BackToMainLobby() {
    if (auto* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
}
