/*
 * Shows queued text messages as a ticker. AddMessage stores a message and, when no run is under
 * way, starts the Marquee task, which takes messages from the front, slides them across the box
 * and then fades the box out. isDone links the two: it stays false while the task is sliding or
 * fading, so AddMessage then just queues. StateBegin has to run first, since it sets the host that
 * starts the task.
 */
#include "lobby/MarqueeMassageSystem.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"

MarqueeMassageSystem* MarqueeMassageSystem::BuildScene(engine::Object* parent) {
    using engine::UiBuilder;
    if (parent == nullptr) {
        engine::Log::Error("MarqueeMassageSystem.BuildScene: no parent");
        return nullptr;
    }
    engine::Image* box = UiBuilder::CreateImage(parent, "imageMassageBox", {0.f, 700.f}, {1080.f, 70.f});
    box->raycastTarget = false;
    engine::Label* text =
        UiBuilder::CreateLabel(box->object(), "textMassageBox", "", {600.f, 0.f}, {1000.f, 60.f});
    text->raycastTarget = false;
    auto* ticker = box->object()->AddComponent<MarqueeMassageSystem>();
    ticker->imageMassageBox = box;
    ticker->textMassageBox = text;
    ticker->loop = 2;
    ticker->speed = 200.f;
    ticker->timeFade = 0.5f;
    ticker->begin_X = 600.f;
    ticker->end_X = -600.f;
    return ticker;
}

// Puts the ticker at rest: the box invisible through alpha 0, the queue empty, and the label's
// position kept for its y and z. The host becomes this component whatever the constructor
// received, and messages queued earlier are discarded.
void MarqueeMassageSystem::StateBegin() {
    mono = this;
    if (mono == nullptr) {
        engine::Log::Error("未指定mono");
        return;
    }
    if (textMassageBox != nullptr) posMassageBox = textMassageBox->object()->localPosition;
    isDone = true;
    queueMassage.clear();
    if (imageMassageBox != nullptr) imageMassageBox->color.a = 0.f;
    colorWhite = engine::Color::white();
}

void MarqueeMassageSystem::StateUpdate() {
    if (!world().input().GetKeyDown("space") || queueMassage.empty()) return;
    engine::Log::Info("<color=red>Count = " + std::to_string(queueMassage.size()) +
                      "</color> ,  <color=blue> Peek = " + queueMassage.front() + "</color>");
}

void MarqueeMassageSystem::AddMessage(const std::string& msg) {
    if (queueMassage.size() >= kMaxQueuedMessages) {
        engine::Log::Warning("MarqueeMassageSystem.AddMessage: the queue is full; message dropped");
        return;
    }
    // Counts bytes, not characters; a message of exactly kMaxMessageBytes still passes.
    if (msg.size() > kMaxMessageBytes) {
        engine::Log::Warning("MarqueeMassageSystem.AddMessage: message longer than " +
                             std::to_string(kMaxMessageBytes) + " bytes; dropped");
        return;
    }
    queueMassage.push_back(msg);
    if (!isDone) return;
    if (mono == nullptr) {
        engine::Log::Error("未指定mono");
        return;
    }
    mono->StartTask(Marquee());
}

engine::Task MarqueeMassageSystem::Marquee() {
    for (;;) {
        if (queueMassage.empty() || textMassageBox == nullptr) {
            if (textMassageBox == nullptr) engine::Log::Error("MarqueeMassageSystem.Marquee: no text label");
            // From here AddMessage may start a new task. Without a label the messages stay queued.
            isDone = true;
            co_return;
        }
        do {
            if (imageMassageBox != nullptr && !(imageMassageBox->color == colorWhite))
                imageMassageBox->color = colorWhite;
            textMassageBox->text = queueMassage.front();
            queueMassage.pop_front();
            // With a text 400 wide and the scene's 600 and -600, travel is 1600: at speed 200 a
            // pass lasts 8 seconds and runs from x 600 to -800.
            float travel = textMassageBox->preferredWidth() + begin_X - end_X;
            // A speed the scene left at 0 shows the text without moving rather than for ever.
            duration = speed > 0.f ? travel / speed : 0.f;
            // Taken afresh for each message, so a changed loop counts from the next one.
            loopTotal = loop;
            isDone = false;
            engine::Object* text = textMassageBox->object();
            while (loopTotal > 0) {
                --loopTotal;
                text->localPosition = {begin_X, posMassageBox.y, posMassageBox.z};
                engine::Tween move = engine::Tweens::LocalMoveX(text, -travel / 2.f, duration);
                move.SetEase(engine::Ease::Linear);
                while (move.IsActive()) co_await engine::NextFrame{};
            }
        } while (!queueMassage.empty());
        // A message added during this fade starts no second task; the outer loop finds it
        // afterwards, and the colour check above makes the box visible again.
        if (imageMassageBox != nullptr) {
            engine::Tween fade = engine::Tweens::Fade(imageMassageBox, 0.f, timeFade);
            while (fade.IsActive()) co_await engine::NextFrame{};
        }
    }
}
