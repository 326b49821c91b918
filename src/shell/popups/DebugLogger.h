#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "shell/popups/LoggerStruct.h"

namespace engine {
class Object;
}

// The on-screen log: lines copied from a template under a container, in the template's colour,
// yellow or red, and a shared queue of lines not shown yet, each with an optional action. The
// flush loop shows the queued lines and runs their actions at the end of each frame, on the main
// thread; the shell starts it. Only the first logger lives; its view starts hidden.
class DebugLogger : public engine::Component {
public:
    // The queue is drained every frame while the flush loop runs; beyond this an append fails.
    static constexpr size_t kMaxQueuedEntries = 4096;
    // Older lines go once the container holds this many.
    static constexpr size_t kMaxShownLines = 200;
    static constexpr engine::Color kWarningColor{1.f, 1.f, 0.f, 1.f};
    static constexpr engine::Color kErrorColor{1.f, 0.f, 0.f, 1.f};
    static constexpr const char* kLostMessage = "除錯日誌發生訊息遺失";

    // Shared by every logger; back to these with every new world.
    static inline int32_t awakecounter = 0;
    static inline engine::ObjectTemplate prefab_msg;
    static inline engine::Ref<engine::Object> debugContainer;
    static inline std::vector<LoggerStruct> OrderMsgList;
    static inline engine::EndOfFrame waitForEndOfFrame;

    // Show a line; one that cannot be shown is queued (addList) or dropped.
    static void DebugLog(const std::string& message, bool addList);
    static void DebugWarning(const std::string& message, bool addList);
    static void DebugError(const std::string& message, bool addList);
    // "{0}", "{1}", ... take the arguments; "{{" and "}}" are braces. A bad format is logged and
    // shows nothing.
    static void DebugLogFormat(std::string_view format, const std::vector<std::string>& args);
    static void DebugWarningFormat(std::string_view format, const std::vector<std::string>& args);
    static void DebugErrorFormat(std::string_view format, const std::vector<std::string>& args);
    static std::optional<std::string> Format(std::string_view format, const std::vector<std::string>& args);
    // False (logged) when the queue is full.
    static bool AddToList(const std::string& message, int32_t level, std::function<void()> action);

    void ForceScrollDown();
    engine::Task CoForceScrollDown();
    // Start with StartTask: one-step fades of the images (to alpha 0.5, or 0) and of the first
    // label (to alpha 1) under the logger, over 2 seconds.
    engine::Task FadeIn();
    engine::Task FadeOut();

    // Set up with the scene: where lines go, and the line template. The first logger hands them
    // to the shared members.
    engine::Object* debugContainerRef = nullptr;
    engine::ObjectTemplate prefab_msgRef;

protected:
    void OnCreate() override;

private:
    static bool ShowLine(const std::string& message, int32_t level);
    static void Show(const std::string& message, int32_t level, bool addList);
    static void TrimLines(engine::Object* container);
    void HideParentCanvas();
    void Fade(float imageAlpha);
};
