#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
class Object;
class Slider;
class UiRect;
}  // namespace engine

// The bundle progress bar: a slider, its percentage and content texts, a loading image, and a
// glow (follow) with a marker (lightObj) that ride on the fill's end. Each reference may be
// missing; a missing one is skipped.
class AssetBundleInfoController : public engine::Component {
public:
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Label> loadingProgress;
    engine::Ref<engine::Label> loadingContent;
    engine::Ref<engine::Image> loadingImg;
    engine::Ref<engine::UiRect> follow;
    engine::Ref<engine::Object> lightObj;
    float height = 0.f;

    // The glow is 91 wider than the fill's end minus 19, where the marker sits.
    static constexpr float kFollowInset = 19.f;
    static constexpr float kFollowExtra = 91.f;

    void SetInfo(float value, const std::string& progress, const std::string& content);
    void SetContent(const std::string& content);
    void SetSlider(float value);
    void SetProgress(const std::string& progress);
    void OnFollowProgress(float value);

    float value() const { return value_; }
    const std::string& progressText() const { return progress_; }
    const std::string& contentText() const { return content_; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void ShowFill(float value);
    int followListener_ = 0;
    float value_ = 0.f;
    std::string progress_;
    std::string content_;
};
