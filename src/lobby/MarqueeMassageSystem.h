#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"

namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine

// A news ticker: queued messages are shown one at a time, each sliding across its box loop times;
// the box fades out when the queue runs dry. Nothing in the game feeds it yet; AddMessage does.
class MarqueeMassageSystem : public engine::Component {
public:
    // Messages past these are refused (logged): nothing ever drains a ticker that is hidden.
    static constexpr size_t kMaxQueuedMessages = 64;
    static constexpr size_t kMaxMessageBytes = 2048;

    MarqueeMassageSystem() = default;
    explicit MarqueeMassageSystem(engine::Component* host) : mono(host) {}

    // Under parent: the box image "imageMassageBox", its label "textMassageBox" and the ticker,
    // with passes, speed, fade and travel as the scene sets them.
    static MarqueeMassageSystem* BuildScene(engine::Object* parent);

    void AddMessage(const std::string& msg);
    void StateBegin();
    void StateUpdate();
    void StateEnd() {}

    // Set in the scene.
    engine::Image* imageMassageBox = nullptr;
    engine::Label* textMassageBox = nullptr;
    int32_t loop = 1;
    float speed = 200.f;
    float timeFade = 0.5f;
    float begin_X = 600.f;
    float end_X = -600.f;
    // Kept while running.
    float duration = 0.f;
    int32_t loopTotal = 0;
    bool isDone = true;
    std::deque<std::string> queueMassage;
    engine::Component* mono = nullptr;
    engine::Vector3 posMassageBox;
    engine::Color colorWhite = engine::Color::white();

protected:
    void OnCreate() override { StateBegin(); }
    void OnFrame() override { StateUpdate(); }

private:
    engine::Task Marquee();
};
