/*
 * Opens on page 0 when the state begins, leaves page switching to PageTabs, and goes back to the
 * lobby through the shell, or nowhere when there is no shell.
 */
#include "shell/placeholders/QuestAchievementManager.h"

#include "shell/loop/GameLoop.h"
#include "shell/placeholders/PageTabs.h"

void QuestAchievementManager::StateBegin() {
    ISceneManager::StateBegin();
    SelectPage(0);
}

void QuestAchievementManager::SelectPage(int index) {
    PageTabs::SelectPage(index, con_Pages, btn_List, btn_img, "QuestAchievementManager");
}

void QuestAchievementManager::BackToLobby() {
    if (auto* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
}
