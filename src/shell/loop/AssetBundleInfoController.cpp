/*
 * Keeps the value and the two texts of the last update and forwards each to its widget, so the
 * getters answer even where a widget is missing.
 */
#include "shell/loop/AssetBundleInfoController.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

void AssetBundleInfoController::SetInfo(float value, const std::string& progress,
                                        const std::string& content) {
    SetSlider(value);
    SetProgress(progress);
    SetContent(content);
}

void AssetBundleInfoController::SetContent(const std::string& content) {
    content_ = content;
    // Empty content hides the loading image, so resetting the bar to "0%" with no text also
    // removes it.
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
