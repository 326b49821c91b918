#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class World;

// Operates the UI as a player would, for tests and the app's command interpreter.
//
// Widgets are found by object path from a root ("Canvas/Panel/Button"); where several active
// objects match, the topmost drawn one counts (the newest popup of a name, say).
//
// Every gesture goes through the pointer: the driver injects input that the next frame routes,
// so what covers a widget takes the press, exactly as for a player. Before it injects anything it
// checks that the widget is there, that the pointer at its centre reaches it (not covered by
// another widget) and, for widgets a player operates, that it is interactable; otherwise it
// returns the reason and does nothing. Gestures run one after another, over the frames the world
// steps: Press and Toggle take the next frame, Hold lasts its time, Drag its frames. Type and Pick
// act at once when nothing is queued (else in turn). busy() tells whether some are still running.
//
// Dump() is what a player would see now: first, under "world" and the main camera's name, what
// that camera sees of the 3D world by object path (models with their mesh and any material colour
// and texture, sprites with their masking, text labels), then the active root canvases with alpha above 0
// (bottom first), and in each, depth first, the visible labels, buttons, toggles, fields, drop-downs, sliders
// and shown popups, one per line with its path inside the canvas (or popup). A scroll view's content lists
// only the rows inside its viewport, top to bottom, then left to right.
class UiDriver {
public:
    struct Result {
        bool ok = true;
        std::string error;
        explicit operator bool() const { return ok; }
        static Result Fail(std::string why) { return {false, std::move(why)}; }
    };

    // Limits on what a caller (a script, a person) may ask.
    static constexpr float kMaxHoldSeconds = 60.f;
    static constexpr int kMaxGestureFrames = 600;
    static constexpr size_t kMaxQueuedGestures = 256;
    static constexpr size_t kMaxTypedBytes = 16 * 1024;

    explicit UiDriver(World& world);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    Object* Find(std::string_view path) const;
    template <class T>
    T* Get(std::string_view path) const {
        Object* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    Result Press(std::string_view path);
    Result Hold(std::string_view path, float seconds);
    Result Drag(std::string_view path, Vector2 delta, int frames = 5);
    Result DragTo(std::string_view fromPath, std::string_view toPath, int frames = 5);
    // Selects the field, replaces its text as typing would (a change per character), ends editing.
    Result Type(std::string_view path, std::string_view text);
    Result Toggle(std::string_view path);
    Result Pick(std::string_view path, int index);
    Result PickText(std::string_view path, std::string_view optionText);
    Result TapPoint(Vector2 screen);
    // A press held at a screen point for `seconds`, over whatever lies there.
    Result HoldPoint(Vector2 screen, float seconds);

    bool busy() const;
    std::string Dump() const;

private:
    struct Gesture {
        enum class Kind { Tap, Hold, Drag, Call };
        Kind kind = Kind::Tap;
        Vector2 from, to;
        int64_t holdNs = 0;
        int frames = 1;
        std::function<void()> call;
        int step = 0;
        int64_t downNs = -1;
        bool releasing = false;
    };
    Result Reach(std::string_view path, Object*& widget, Vector2& at, bool operated) const;
    Result Enqueue(Gesture g);
    void Begin();
    void Pump();

    World& world_;
    int hook_ = 0;
    std::deque<Gesture> queue_;
    bool active_ = false;
    Gesture current_;
};

}  // namespace engine
