#include "engine/ui/UiEventRouter.h"

#include <exception>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
bool Receives(Component* c, unsigned kinds) {
    auto* r = dynamic_cast<PointerReceiver*>(c);
    return r != nullptr && (r->pointerKinds() & kinds) != 0 && c->isLive();
}

// Raycastable graphics under the point in draw order (bottom first).
void Collect(Object* o, Vector2 p, std::vector<Object*>& out) {
    if (!o->activeInTree()) return;
    for (auto& c : o->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g == nullptr || c->isDestroyed() || !g->IsRaycastable()) continue;
        if (UiRect::ScreenRectOf(o).Contains(p)) {
            out.push_back(o);
            break;
        }
    }
    std::vector<Object*> kids = o->children();
    for (Object* k : kids) Collect(k, p, out);
}
}  // namespace

UiEventRouter::UiEventRouter(World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Route(); });
}

UiEventRouter::~UiEventRouter() { world_.RemovePhaseHook(hook_); }

std::vector<Object*> UiEventRouter::RaycastAll(Vector2 screen) const {
    std::vector<Object*> out;
    std::vector<Canvas*> canvases = Canvas::RootCanvases(world_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Object*> hits;
        Collect((*it)->object(), screen, hits);
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

Object* UiEventRouter::Raycast(Vector2 screen) const {
    std::vector<Canvas*> canvases = Canvas::RootCanvases(world_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Object*> hits;
        Collect((*it)->object(), screen, hits);
        if (!hits.empty()) return hits.back();
    }
    return nullptr;
}

Object* UiEventRouter::FindReceiver(Object* from, unsigned kinds) {
    for (Object* o = from; o != nullptr; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->isDestroyed() && Receives(c.get(), kinds)) return o;
        }
    }
    return nullptr;
}

void UiEventRouter::SetSelectedObject(Object* object) {
    Object* old = selected_.get();
    if (old == object) return;
    selected_ = Ref<Object>(object);
    if (old != nullptr) {
        for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
    }
    if (object != nullptr) {
        for (Selectable* s : object->GetComponents<Selectable>()) s->OnSelect();
    }
}

PointerEventData UiEventRouter::Data(Vector2 position, Object* hit) const {
    PointerEventData d;
    d.position = position;
    d.pressPosition = pressPosition_;
    d.delta = position - lastPosition_;
    d.hitObject = hit;
    d.pressObject = press_.get();
    d.dragging = dragging_;
    return d;
}

void UiEventRouter::Send(Object* target, unsigned kind, PointerEventData& data) {
    if (target == nullptr || target->isDestroyed()) return;
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components()) {
        if (!c->isDestroyed() && Receives(c.get(), kind)) receivers.emplace_back(c.get());
    }
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (c == nullptr || !c->isLive()) continue;
        auto* r = dynamic_cast<PointerReceiver*>(c);
        try {
            switch (kind) {
                case PointerReceiver::kDown:
                    r->OnPointerDown(data);
                    break;
                case PointerReceiver::kUp:
                    r->OnPointerUp(data);
                    break;
                case PointerReceiver::kClick:
                    r->OnPointerClick(data);
                    break;
                case PointerReceiver::kBeginDrag:
                    r->OnBeginDrag(data);
                    break;
                case PointerReceiver::kDrag:
                    r->OnDrag(data);
                    break;
                case PointerReceiver::kEndDrag:
                    r->OnEndDrag(data);
                    break;
                case PointerReceiver::kDrop:
                    r->OnDrop(data);
                    break;
                default:
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in a pointer event of " + World::Describe(c) + ": " + e.what());
        } catch (...) {
            Log::Error("Exception in a pointer event of " + World::Describe(c));
        }
    }
}

void UiEventRouter::Route() {
    // Copy: a receiver may inject more input, which belongs to the next frame.
    std::vector<Input::PointerEvent> events = world_.input().pointerEvents();
    for (const auto& e : events) {
        switch (e.type) {
            case Input::PointerEventType::Down:
                Down(e.position);
                break;
            case Input::PointerEventType::Move:
                Move(e.position);
                break;
            case Input::PointerEventType::Up:
                Up(e.position);
                break;
        }
    }
}

void UiEventRouter::Down(Vector2 position) {
    if (held_) Up(lastPosition_);  // a press without a release: end the old one first
    Object* hit = Raycast(position);
    held_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = position;

    Object* selectable = nullptr;
    for (Object* o = hit; o != nullptr && selectable == nullptr; o = o->parent()) {
        for (Selectable* s : o->GetComponents<Selectable>()) {
            if (s->IsInteractable()) {
                selectable = o;
                break;
            }
        }
    }
    SetSelectedObject(selectable);

    Object* downReceiver = FindReceiver(hit, PointerReceiver::kDown);
    press_ = Ref<Object>(downReceiver ? downReceiver : FindReceiver(hit, PointerReceiver::kClick));
    drag_ = Ref<Object>(
        FindReceiver(hit, PointerReceiver::kBeginDrag | PointerReceiver::kDrag | PointerReceiver::kEndDrag));
    PointerEventData data = Data(position, hit);
    if (downReceiver != nullptr) Send(downReceiver, PointerReceiver::kDown, data);
}

void UiEventRouter::Move(Vector2 position) {
    if (!held_) {
        lastPosition_ = position;
        return;
    }
    if (position == lastPosition_) return;
    Object* drag = drag_.get();
    if (drag != nullptr && !dragging_ &&
        (position - pressPosition_).magnitude() >= PointerReceiver::kDragThreshold) {
        dragging_ = true;
        PointerEventData begin = Data(position, Raycast(position));
        begin.position = pressPosition_;  // the drag starts where the press did
        begin.delta = {};
        Send(drag, PointerReceiver::kBeginDrag, begin);
        Object* press = press_.get();
        if (press != nullptr && press != drag) {
            PointerEventData up = Data(position, begin.hitObject);
            Send(press, PointerReceiver::kUp, up);
            eligibleForClick_ = false;
            press_.reset();
        }
    }
    if (dragging_) {
        PointerEventData data = Data(position, Raycast(position));
        Send(drag_.get(), PointerReceiver::kDrag, data);
    }
    lastPosition_ = position;
}

void UiEventRouter::Up(Vector2 position) {
    if (!held_) return;
    Move(position);
    Object* hit = Raycast(position);
    PointerEventData data = Data(position, hit);
    Object* press = press_.get();
    if (press != nullptr) Send(press, PointerReceiver::kUp, data);
    if (press != nullptr && eligibleForClick_ && FindReceiver(hit, PointerReceiver::kClick) == press) {
        Send(press, PointerReceiver::kClick, data);
    }
    if (dragging_) {
        if (Object* drop = FindReceiver(hit, PointerReceiver::kDrop))
            Send(drop, PointerReceiver::kDrop, data);
        Send(drag_.get(), PointerReceiver::kEndDrag, data);
    }
    held_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    press_.reset();
    drag_.reset();
    lastPosition_ = position;
}

}  // namespace engine
