#pragma once
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace engine {

// An asynchronous scene load. Progress rises to 0.9 while the scene loads; with activation held it
// stops there and readyForActivation() turns true; once activation is allowed the scene replaces
// the loaded ones in a scene-load phase, progress becomes 1 and isDone() true.
// A task can co_await a std::shared_ptr<AsyncLoad>; it resumes right after the activation.
class AsyncLoad {
public:
    AsyncLoad(std::string sceneName, int buildIndex, int framesUntilReady)
        : sceneName_(std::move(sceneName)), buildIndex_(buildIndex), framesUntilReady_(framesUntilReady) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool readyForActivation() const { return ready_; }
    bool activationAllowed = true;
    int priority = 0;
    const std::string& sceneName() const { return sceneName_; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_;
    int framesUntilReady_;
    int framesElapsed_ = 0;
    float progress_ = 0.f;
    bool ready_ = false;
    bool done_ = false;
};

// Refers to the caller's named handle, so the co_await expression holds no temporary that owns
// anything (GCC 12 may destroy such temporaries twice when a suspended task is destroyed).
struct AsyncLoadAwaiter {
    const std::shared_ptr<AsyncLoad>* load;
    bool await_ready() const noexcept { return !*load || (*load)->isDone(); }
    bool await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline AsyncLoadAwaiter operator co_await(const std::shared_ptr<AsyncLoad>& load) { return {&load}; }
// Await a named handle, never a temporary one.
void operator co_await(std::shared_ptr<AsyncLoad>&& load) = delete;

}  // namespace engine
