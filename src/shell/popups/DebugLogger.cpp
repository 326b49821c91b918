/*
 * Puts log lines on screen and runs queued actions at the end of the frame. The static log calls
 * try to show a line at once and, if asked to, queue it when that fails; the flush loop later
 * walks the queue, shows each entry and runs its action. Template, container and queue are static,
 * so callers need no logger object, but lines can be shown only after the first logger's OnCreate
 * has handed over the template and container.
 */
#include "shell/popups/DebugLogger.h"

#include <exception>

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace {

// The counter must return to 0 with the rest: otherwise the first logger of the next world would
// take itself for a second copy and destroy itself.
engine::StaticReset g_reset([] {
    DebugLogger::awakecounter = 0;
    DebugLogger::prefab_msg = engine::ObjectTemplate();
    DebugLogger::debugContainer.reset();
    DebugLogger::OrderMsgList.clear();
});

}  // namespace

// False means that nothing was shown, which is the sign for Show to queue the message.
bool DebugLogger::ShowLine(const std::string& message, int32_t level) {
    engine::Object* container = debugContainer.get();
    if (!prefab_msg.valid() || container == nullptr) return false;
    engine::Object* line = prefab_msg.Instantiate(container, false);
    if (line == nullptr) return false;
    auto* label = line->GetComponentInChildren<engine::TextGraphic>(true);
    if (label == nullptr) {
        engine::Log::Error("DebugLogger: the line template has no label");
        // The copy already hangs under the container; left there it would count towards the line
        // limit.
        container->world().Destroy(line);
        return false;
    }
    // Any level other than 1 or 2 keeps the template's colour.
    if (level == 1) label->color = kWarningColor;
    if (level == 2) label->color = kErrorColor;
    label->text = message;
    TrimLines(container);
    return true;
}

// Destroyed children can still be listed, so only live ones count. With 203 live lines the loop
// removes indexes 0 to 2 and 200 remain.
void DebugLogger::TrimLines(engine::Object* container) {
    std::vector<engine::Object*> lines;
    for (engine::Object* child : container->children()) {
        if (!child->isDestroyed()) lines.push_back(child);
    }
    // The limit is added on the left because lines.size() - kMaxShownLines would wrap round to a
    // huge unsigned number when there are fewer lines.
    for (size_t i = 0; i + kMaxShownLines < lines.size(); ++i) container->world().Destroy(lines[i]);
}

void DebugLogger::Show(const std::string& message, int32_t level, bool addList) {
    if (!ShowLine(message, level) && addList) AddToList(message, level, nullptr);
}

void DebugLogger::DebugLog(const std::string& message, bool addList) { Show(message, 0, addList); }
void DebugLogger::DebugWarning(const std::string& message, bool addList) { Show(message, 1, addList); }
void DebugLogger::DebugError(const std::string& message, bool addList) { Show(message, 2, addList); }

// Copies the text in one pass, swapping in arguments: "{0}/{{x}}" with the argument "7" gives
// "7/{x}". A lone "}", an unclosed "{", an empty "{}", a non-digit inside the braces or an index
// with no argument gives nullopt for the whole text.
std::optional<std::string> DebugLogger::Format(std::string_view format,
                                               const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos || close == i + 1) return std::nullopt;
        size_t index = 0;
        for (size_t k = i + 1; k < close; ++k) {
            char d = format[k];
            // Testing the index before each further digit keeps it from overflowing: with 2
            // arguments, "{999}" reaches 9 and is rejected at the second digit.
            if (d < '0' || d > '9' || index > args.size()) return std::nullopt;
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= args.size()) return std::nullopt;
        out += args[index];
        // Stops on the closing brace; the loop's own increment steps past it.
        i = close;
    }
    return out;
}

namespace {
// Passes true for addList, so a well-formed line that cannot be shown yet waits in the queue.
void ShowFormatted(std::string_view format, const std::vector<std::string>& args,
                   void (*show)(const std::string&, bool)) {
    std::optional<std::string> text = DebugLogger::Format(format, args);
    if (!text) {
        engine::Log::Error("DebugLogger: bad format \"" + std::string(format) + "\"");
        return;
    }
    show(*text, true);
}
}  // namespace

void DebugLogger::DebugLogFormat(std::string_view format, const std::vector<std::string>& args) {
    ShowFormatted(format, args, &DebugLogger::DebugLog);
}
void DebugLogger::DebugWarningFormat(std::string_view format, const std::vector<std::string>& args) {
    ShowFormatted(format, args, &DebugLogger::DebugWarning);
}
void DebugLogger::DebugErrorFormat(std::string_view format, const std::vector<std::string>& args) {
    ShowFormatted(format, args, &DebugLogger::DebugError);
}

bool DebugLogger::AddToList(const std::string& message, int32_t level, std::function<void()> action) {
    // When the queue is full the new entry is the one lost, together with its action; those
    // already waiting stay.
    if (OrderMsgList.size() >= kMaxQueuedEntries) {
        engine::Log::Error(kLostMessage);
        return false;
    }
    OrderMsgList.push_back(LoggerStruct{message, level, std::move(action)});
    return true;
}

void DebugLogger::OnCreate() {
    if (awakecounter > 0) {
        // The boot scene loaded again: the first log stays the only one, and this copy touches
        // none of the shared members.
        world().Destroy(object());
        HideParentCanvas();
        return;
    }
    ++awakecounter;
    world().KeepAcrossSceneLoads(object());
    // An unset template or container leaves the shared member as it was.
    if (prefab_msgRef.valid()) prefab_msg = prefab_msgRef;
    if (debugContainerRef != nullptr) debugContainer = engine::Ref<engine::Object>(debugContainerRef);
    HideParentCanvas();
}

// Disables the nearest canvas above the logger. The search starts at the parent, so a canvas on
// the logger's own object is not considered.
void DebugLogger::HideParentCanvas() {
    for (engine::Object* o = object()->parent(); o != nullptr; o = o->parent()) {
        if (auto* canvas = o->GetComponent<engine::Canvas>()) {
            canvas->SetEnabled(false);
            return;
        }
    }
}

void DebugLogger::ForceScrollDown() { StartTask(CoForceScrollDown()); }

engine::Task DebugLogger::CoForceScrollDown() {
    for (;;) {
        co_await waitForEndOfFrame;
        // Entries that an action adds are handled in this same pass.
        for (size_t i = 0; i < OrderMsgList.size(); ++i) {
            // A copy, not a reference: the action may call AddToList, and its push_back can move
            // the vector's storage while the entry is still in use.
            LoggerStruct entry = OrderMsgList[i];
            if (entry.level == 2) {
                // With addList true, a line that cannot be shown would be appended to the very
                // list being walked. With false the line is dropped, yet its action below still
                // runs.
                DebugError(entry.msg, false);
            } else if (entry.level == 1) {
                DebugWarning(entry.msg, false);
            } else {
                DebugLog(entry.msg, false);
            }
            if (!entry.action) continue;
            // One failing action must not end the loop that every later popup waits for.
            try {
                entry.action();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("DebugLogger: a queued action failed: ") + e.what());
            } catch (...) {
                engine::Log::Error("DebugLogger: a queued action failed");
            }
        }
        // Entries are removed only after the whole pass, so those already handled still count
        // towards kMaxQueuedEntries while actions add more.
        OrderMsgList.clear();
    }
}

// Each target starts from the current colour, so only the alpha changes.
void DebugLogger::Fade(float imageAlpha) {
    for (engine::Image* image : object()->GetComponentsInChildren<engine::Image>(true)) {
        engine::Color to = image->color;
        to.a = imageAlpha;
        engine::Tweens::Tint(image, to, 2.f);
    }
    if (auto* label = object()->GetComponentInChildren<engine::TextGraphic>(true)) {
        engine::Color to = label->color;
        to.a = 1.f;
        engine::Tweens::Tint(label, to, 2.f);
    }
}

// Finishes as soon as the tweens are started, so awaiting this task does not wait for the fade to
// end.
engine::Task DebugLogger::FadeIn() {
    Fade(0.5f);
    co_return;
}

engine::Task DebugLogger::FadeOut() {
    Fade(0.f);
    co_return;
}
