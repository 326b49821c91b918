#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

// A small icon button with a description text.
class Btn_forShowInfo : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> desrip;

    void SetEvent(std::function<void()> inputevent);
    void SetDetail(const std::string& inputicon, const std::string& txt);

protected:
    void OnCreate() override;
};
