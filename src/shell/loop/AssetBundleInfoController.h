#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
class Slider;
class UiRect;
}  // namespace engine

// The bundle progress bar: a slider, its percentage and content texts, and a loading image. Each
// reference may be missing; a missing one is skipped.
class AssetBundleInfoController : public engine::Component {
public:
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Label> loadingProgress;
    engine::Ref<engine::Label> loadingContent;
    engine::Ref<engine::Image> loadingImg;

    void SetInfo(float value, const std::string& progress, const std::string& content);
    void SetContent(const std::string& content);
    void SetSlider(float value);
    void SetProgress(const std::string& progress);

    float value() const { return value_; }
    const std::string& progressText() const { return progress_; }
    const std::string& contentText() const { return content_; }

private:
    float value_ = 0.f;
    std::string progress_;
    std::string content_;
};
