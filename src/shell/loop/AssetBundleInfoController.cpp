#include "shell/loop/AssetBundleInfoController.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

void AssetBundleInfoController::OnFirstFrame() {
    auto* f = follow.get();
    auto* s = loadingSlider.get();
    if (f == nullptr || s == nullptr) return;
    height = f->size().y;
    followListener_ = s->onValueChanged.AddListener([this](float value) { OnFollowProgress(value); });
}

void AssetBundleInfoController::OnDestroy() {
    if (auto* s = loadingSlider.get(); s != nullptr && followListener_ != 0)
        s->onValueChanged.RemoveListener(followListener_);
}

void AssetBundleInfoController::ShowFill(float value) {
    auto* s = loadingSlider.get();
    if (s == nullptr) return;
    if (auto* fill = s->fillRect.get(); fill != nullptr && fill->object()->parent() != nullptr)
        fill->object()->parent()->SetActive(value > 0.f);
}

void AssetBundleInfoController::OnFollowProgress(float value) {
    ShowFill(value);
    auto* s = loadingSlider.get();
    auto* fill = s ? s->fillRect.get() : nullptr;
    if (fill == nullptr) return;
    const float w = fill->size().x * value - kFollowInset;
    if (auto* f = follow.get()) f->setSize({w + kFollowExtra, height});
    if (auto* light = lightObj.get()) light->localPosition = {w, 0.f, 0.f};
}

void AssetBundleInfoController::SetInfo(float value, const std::string& progress,
                                        const std::string& content) {
    ShowFill(value);
    SetSlider(value);
    SetProgress(progress);
    SetContent(content);
}

void AssetBundleInfoController::SetContent(const std::string& content) {
    content_ = content;
    if (auto* img = loadingImg.get()) img->object()->SetActive(!content.empty());
    if (auto* label = loadingContent.get()) label->text = content;
}

void AssetBundleInfoController::SetSlider(float value) {
    value_ = value;
    if (auto* s = loadingSlider.get()) s->SetValue(value);
}

void AssetBundleInfoController::SetProgress(const std::string& progress) {
    progress_ = progress;
    if (auto* label = loadingProgress.get()) label->text = progress;
}
