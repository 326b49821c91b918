#pragma once
#include <string>

#include "engine/core/Ref.h"

class ISceneManager;
class SceneStateController;

// Base of the per-scene state objects. A state forwards its steps to the scene manager that its
// scene attaches; the base steps do nothing.
class ISceneState {
public:
    explicit ISceneState(SceneStateController* controller) : m_Controller(controller) {}
    virtual ~ISceneState() = default;

    virtual std::string ToString() const;
    virtual void StateBegin() {}
    virtual void StateEnd() {}
    virtual void StateUpdate() {}

    void SetSceneManager(ISceneManager* manager);
    ISceneManager* GetSceneManager() const;
    // True when an attached manager exists (not destroyed) and reports itself initialised.
    bool GetIsInitialize() const;

    const std::string& StateName() const { return m_StateName; }

protected:
    // Forwarding helpers for derived states; nothing happens without an attached manager.
    void ForwardBegin();
    void ForwardEnd();
    void ForwardUpdate();

    engine::Ref<ISceneManager> stateSceneManager;
    std::string m_StateName = "ISceneState";
    SceneStateController* m_Controller;
};
