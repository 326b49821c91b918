/*
 * Passes a state's steps to its attached scene manager, held by a reference that reads as null
 * once the manager is destroyed. Begin insists on a manager; end and update quietly skip a missing
 * one.
 */
#include "shell/states/ISceneState.h"

#include <stdexcept>

#include "shell/states/ISceneManager.h"
#include "shell/states/SceneStateController.h"

std::string ISceneState::ToString() const {
    // Reports the controller's current type, which need not be this state's own.
    SceneStateType type = m_Controller ? m_Controller->NowSceneStateType() : SceneStateType::Null;
    return std::string("[I_SceneState: StateType=") + SceneStateTypeName(type) + "]";
}

void ISceneState::SetSceneManager(ISceneManager* manager) {
    stateSceneManager = engine::Ref<ISceneManager>(manager);
}

ISceneManager* ISceneState::GetSceneManager() const { return stateSceneManager.get(); }

bool ISceneState::GetIsInitialize() const {
    ISceneManager* m = stateSceneManager.get();
    return m != nullptr && m->GetIsInitialize();
}

void ISceneState::ForwardBegin() {
    // A scene without its manager cannot begin; the controller treats this as a failed begin.
    auto* m = stateSceneManager.get();
    if (m == nullptr) throw std::runtime_error("no scene manager attached to " + ToString());
    m->StateBegin();
}

void ISceneState::ForwardEnd() {
    // A manager already destroyed with its scene is no error here.
    if (auto* m = stateSceneManager.get()) m->StateEnd();
}

void ISceneState::ForwardUpdate() {
    if (auto* m = stateSceneManager.get()) m->StateUpdate();
}
