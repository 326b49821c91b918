#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

// A widget event (a click, a value change). Two kinds of listener:
//   scene listeners: wiring made with the scene, as an editor would; RemoveAllListeners keeps them;
//   code listeners: added at run time; RemoveAllListeners removes them.
// Invoke calls the scene listeners, then the code listeners, each in the order added, on a copy of
// the list, so a listener may add or remove listeners. An exception ends that listener alone.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddSceneListener(Listener listener) { return Add(std::move(listener), true); }
    int AddListener(Listener listener) { return Add(std::move(listener), false); }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() {
        std::erase_if(entries_, [](const Entry& e) { return !e.scene; });
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }
    int sceneListenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e.scene ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) const {
        std::vector<Entry> run;
        for (auto& e : entries_) {
            if (e.scene) run.push_back(e);
        }
        for (auto& e : entries_) {
            if (!e.scene) run.push_back(e);
        }
        for (auto& e : run) {
            if (!e.fn) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in a UI listener: ") + ex.what());
            } catch (...) {
                Log::Error("Exception in a UI listener");
            }
        }
    }

private:
    struct Entry {
        int id;
        bool scene;
        Listener fn;
    };
    int Add(Listener listener, bool scene) {
        int id = nextId_++;
        entries_.push_back({id, scene, std::move(listener)});
        return id;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
