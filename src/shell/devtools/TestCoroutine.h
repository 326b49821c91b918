#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

// Developer demo of how frame-stepped tasks interleave: the number keys 1 to 7 run situations
// A to G, each logging its steps.
class TestCoroutine : public engine::Component {
public:
    void Situation_A();
    void Situation_B();
    engine::Task Situation_C();
    engine::Task Situation_D();
    void Situation_E();
    void Situation_F();
    engine::Task Situation_G();

protected:
    void OnFrame() override;

private:
    static void Start(const char* letter);
    engine::Task TaskA();
    engine::Task TaskB();
    static int CountingC();
    static int CountingD(const std::string& name);
    engine::Task TaskE(std::string name);
};
